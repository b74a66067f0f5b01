/* Preloaded into a program (LD_PRELOAD), burns SLOWDOWN_FACTOR (default
 * 1.3) times the program's own processor time in all: 0.3 times as much
 * again, spun in a signal handler by whichever thread is working.
 *
 * A timer on the process's CPU clock fires after every millisecond of the
 * program's work; its handler spins until the time burned is (factor - 1)
 * times the process's CPU time less what was burned. The total is kept, not
 * a share of each interval: the kernel checks CPU timers at its ticks, so
 * they come late and uneven, and a program that works in short bursts (a
 * game at rest) is seen only now and then; each handler makes up for all
 * the work since the last, the work of threads that have gone idle
 * included, so that the debt is paid while the program works (a start-up
 * is measured at its paint). A thread's clock sees the spin of its
 * handlers: a benchmark's thread pays for its own work and for that of the
 * threads working for it.
 *
 * SLOWDOWN_ONLY, a list of shell patterns separated by ':', limits it to
 * the programs whose executable's path matches one: a whole script can run
 * with the library preloaded and only the build measured is slowed.
 * SLOWDOWN_REPORT set prints, at the program's exit, its own CPU time and
 * what was burned. */
#define _GNU_SOURCE
#include <errno.h>
#include <fnmatch.h>
#include <stdio.h>
#include <limits.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double extra = 0.3; /* factor - 1 */
static int active;
static volatile int64_t burned; /* ns spun, all threads */
static volatile int spinning;   /* a handler is spinning */

static int64_t now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static void burn(int sig) {
    (void)sig;
    if (__atomic_exchange_n(&spinning, 1, __ATOMIC_ACQUIRE))
        return; /* another thread is making up for it */
    int saved = errno;
    for (;;) {
        int64_t done = __atomic_load_n(&burned, __ATOMIC_RELAXED);
        int64_t own = now(CLOCK_PROCESS_CPUTIME_ID) - done;
        if (done >= (int64_t)(extra * (double)own))
            break;
        /* A slice of 20 us by the monotonic clock, which the vDSO reads
         * without entering the kernel (the thread's own clock needs a
         * system call, whose cost to the caches would slow the program
         * more than the time burned), then counted by the thread's clock. */
        int64_t t0 = now(CLOCK_THREAD_CPUTIME_ID), w0 = now(CLOCK_MONOTONIC);
        while (now(CLOCK_MONOTONIC) - w0 < 20000)
            ;
        __atomic_add_fetch(&burned, now(CLOCK_THREAD_CPUTIME_ID) - t0, __ATOMIC_RELAXED);
    }
    errno = saved;
    __atomic_store_n(&spinning, 0, __ATOMIC_RELEASE);
}

/* Whether this program is one SLOWDOWN_ONLY names (any, when it is unset). */
static int chosen(void) {
    const char *only = getenv("SLOWDOWN_ONLY");
    if (!only || !*only)
        return 1;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return 0;
    exe[n] = '\0';
    char patterns[4096];
    strncpy(patterns, only, sizeof patterns - 1);
    patterns[sizeof patterns - 1] = '\0';
    char *rest = patterns;
    for (char *p; (p = strsep(&rest, ":"));)
        if (*p && fnmatch(p, exe, 0) == 0)
            return 1;
    return 0;
}

__attribute__((constructor)) static void begin(void) {
    if (!chosen())
        return;
    const char *factor = getenv("SLOWDOWN_FACTOR");
    if (factor && atof(factor) > 1)
        extra = atof(factor) - 1;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = burn;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, NULL);
    struct sigevent event;
    memset(&event, 0, sizeof event);
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGPROF;
    timer_t timer;
    if (timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0)
        return;
    struct itimerspec every = {{0, 1000000}, {0, 1000000}}; /* 1 ms of the process's CPU */
    timer_settime(timer, 0, &every, NULL);
    active = 1;
}

__attribute__((destructor)) static void report(void) {
    if (!active || !getenv("SLOWDOWN_REPORT"))
        return;
    int64_t done = __atomic_load_n(&burned, __ATOMIC_RELAXED), all = now(CLOCK_PROCESS_CPUTIME_ID);
    char line[128];
    int n = snprintf(line, sizeof line, "slowdown: own %.1f ms, burned %.1f ms, factor %.3f\n",
                     (all - done) / 1e6, done / 1e6, all > done ? (double)all / (double)(all - done) : 0.0);
    if (n > 0)
        (void)!write(2, line, (size_t)n);
}
