"""How every bench script holds one build against another, and how it says so.

The two builds are measured in rounds: a round measures each build once,
back to back, the one first in one round and the other first in the next
(`in_turns`), so that both meet the same load of the machine, and its figure
is the ratio of the two. A busy machine slows the two of a round alike but
not one round like the next; the ratios of many rounds hold still where the
figures of either build alone do not. The figure of a comparison is the
median of the rounds' ratios.

Its spread is the range in which that median lies with at least 90 %
confidence, whatever the ratios' distribution: the k-th lowest and the k-th
highest ratio, k as large as that confidence allows (all the ratios when
there are fewer than five rounds). The goal of a comparison is a ratio it
must stay within (1.2 against the build before: what two builds of the same
code differ by on a shared machine). A spread that lies wholly within the
goal passes; one that lies wholly beyond it is a "REGRESSION"; a spread
that reaches across the goal cannot tell a build within it from one beyond
it, and the comparison says "too noisy to judge" rather than passing or
failing. So the noise of a busy machine widens the spreads and costs
answers, never a wrong one more often than the confidence allows. A goal
on a ratio within one build, taken round by round too (the window's
per-piece shows over the deal, the game at rest over the floor), is judged
the same way.

A script exits with `Verdicts.status`: 0 when every comparison passed and no
figure missed its own goal, 1 when a comparison found a regression or a
figure missed its goal, 3 when nothing failed but some comparison was too
noisy to judge (2 stays Python's own for a wrong command line).
"""

import math
import statistics
import sys

# Against the build before, measured in the same rounds.
REGRESSION = 1.2
CONFIDENCE = 0.9

PASS, FAILED, NOISY = 0, 1, 3


def in_turns(round_index, labels):
    """The order in which a round measures `labels`: turned every round."""
    labels = list(labels)
    return labels if round_index % 2 == 0 else labels[::-1]


def ratios(after, before):
    """The round-by-round ratios of two lists of figures (a round whose
    figures are not both positive, a clock too coarse for the work, gives
    none)."""
    return [a / b for a, b in zip(after, before) if a > 0 and b > 0]


def spread(values):
    """(low, high): the range that holds the median of `values` with at
    least CONFIDENCE, from their order alone."""
    ordered = sorted(values)
    n = len(ordered)
    if n == 0:
        return float("nan"), float("nan")
    k = 0  # ordered[k] and ordered[n - 1 - k]
    while k + 1 < n - 1 - (k + 1):
        # The chance that the median lies outside [k+1, n-2-k]: at most k+1 values fall below it, or above.
        outside = 2 * sum(math.comb(n, i) for i in range(k + 2)) / 2 ** n
        if 1 - outside < CONFIDENCE:
            break
        k += 1
    return ordered[k], ordered[n - 1 - k]


def summary(values, form="%.2f"):
    """'median [low-high]' of `values`."""
    if not values:
        return "no rounds"
    low, high = spread(values)
    return (form + " [" + form + "-" + form + "]") % (statistics.median(values), low, high)


def listed(values, form="%.2f"):
    return " ".join(form % v for v in values)


def together(lists):
    """Round by round, the geometric mean of several comparisons' ratios:
    one figure for all of them (as many rounds as the shortest has)."""
    lists = [values for values in lists if values]
    if not lists:
        return []
    return [math.exp(statistics.mean(math.log(values[i]) for values in lists))
            for i in range(min(len(values) for values in lists))]


class Verdicts:
    """The comparisons and goals of one run of a script, and its exit status."""

    def __init__(self):
        self.failed = []
        self.noisy = []

    def miss(self, what):
        """A figure missed a goal of its own."""
        self.failed.append(what)

    def judge(self, what, values, goal):
        """The verdict on `values`, the rounds' ratios, held to at most
        `goal`: the text to print after the figure."""
        if not values:
            self.noisy.append(what)
            return "no rounds to judge"
        median = statistics.median(values)
        low, high = spread(values)
        text = "%.2f [spread %.2f-%.2f] (goal <= %g; rounds: %s)" % (median, low, high, goal, listed(values))
        if high <= goal:
            return text + ": pass"
        if low > goal:
            self.failed.append(what)
            return text + ": REGRESSION"
        self.noisy.append(what)
        return text + ": too noisy to judge"

    def compare(self, what, after, before, goal=REGRESSION):
        """after / before, round by round, judged: the text to print."""
        return self.judge(what, ratios(after, before), goal)

    @property
    def status(self):
        if self.failed:
            return FAILED
        return NOISY if self.noisy else PASS

    def closing(self):
        """The line a script ends with."""
        if self.failed:
            return "verdict: FAILED (%d): %s" % (len(self.failed), "; ".join(self.failed))
        if self.noisy:
            return "verdict: too noisy to judge (%d comparisons): %s" % (len(self.noisy), "; ".join(self.noisy))
        return "verdict: pass"


def run(name, main, failure):
    """Ends a bench script with its main's exit status; a `failure` (the
    display or the program gave out) is printed under the script's name and
    exits 1."""
    try:
        sys.exit(main())
    except failure as error:
        print("%s: %s" % (name, error), file=sys.stderr)
        sys.exit(1)
