"""How every bench script holds one build against another, and how it says so.

The two builds are measured in rounds: a round measures each build once,
back to back, in an order a coin decides afresh each round
(`in_random_order`), and its figure is the ratio of the two. A busy machine
slows the two of a round alike but not one round like the next; the ratios
of many rounds hold still where the figures of either build alone do not.
The figure of a comparison is the median of the rounds' ratios. The coin,
rather than turns, is what makes the rounds' ratios a fair sample whatever
the machine does meanwhile: a load that comes and goes in step with the
rounds (other benchmarks started at the same moment, running the same
program) falls on the one build in every round of fixed turns, and made a
build look 1.47 times slower than its own copy; with the coin it falls on
either build as often, so the chance of a ratio above 1 is that of one
below it, whatever the load.

A comparison's spread is the range its median lies in, whatever the ratios'
distribution, judged from their order alone: its high end the lowest ratio
above which the median lies with at most MISS_RISK, its low end the highest
below which the median lies with at most ALARM_RISK shared among all the
comparisons the script makes (a script of 44 comparisons holds each to a
44th of it). The goal of a comparison is a ratio it must stay within (1.2
against the build before: what two builds of the same code differ by on a
shared machine). A spread that lies wholly within the goal passes; one that
lies wholly beyond it is a "REGRESSION"; a spread that reaches across the
goal cannot tell a build within it from one beyond it, and the comparison
says "too noisy to judge" rather than passing or failing. So a run of a
script alarms on a build no slower than the one before with a chance of at
most ALARM_RISK however many comparisons it makes, and a comparison passes
a build beyond its goal with a chance of at most MISS_RISK; the noise of a
busy machine widens the spreads and costs answers, not right ones. A goal on
a ratio within one build, taken round by round too (the window's per-piece
shows over the deal, the game at rest over the floor), is judged the same
way. With too few rounds for the risk a comparison is held to, its spread
has no low end (0) and it can pass or be too noisy, never alarm.

A script reports through `report`, which counts its comparisons before it
judges any, and exits with `Verdicts.status`: 0 when every comparison passed
and no figure missed its own goal, 1 when a comparison found a regression or
a figure missed its goal, 3 when nothing failed but some comparison was too
noisy to judge (2 stays Python's own for a wrong command line).
"""

import contextlib
import io
import math
import random
import statistics
import sys

# Against the build before, measured in the same rounds.
REGRESSION = 1.2
# A run's chance of alarming on a build no slower, and a comparison's of
# passing a build beyond its goal.
ALARM_RISK = 0.05
MISS_RISK = 0.05
# The printed spread of a figure that is not judged: 90 % confidence.
CONFIDENCE = 0.9

PASS, FAILED, NOISY = 0, 1, 3

_coin = random.Random()


def in_random_order(labels):
    """The order in which a round measures `labels`: a fresh shuffle each
    round (for two builds, a coin)."""
    labels = list(labels)
    _coin.shuffle(labels)
    return labels


def ratios(after, before):
    """The round-by-round ratios of two lists of figures (a round whose
    figures are not both positive, a clock too coarse for the work, gives
    none)."""
    return [a / b for a, b in zip(after, before) if a > 0 and b > 0]


def _below(n, j):
    """The chance that at most j of n values fall below their median (each
    does with a chance of one half)."""
    return sum(math.comb(n, i) for i in range(j + 1)) / 2 ** n


def fewest_rounds(risk):
    """The fewest rounds whose lowest ratio is below their median with a
    chance of at most `risk`."""
    return math.ceil(math.log2(1 / risk))


def low_end(values, risk):
    """The highest of `values` below which their median lies with a chance
    of at most `risk`; None when even the lowest is not that sure."""
    ordered = sorted(values)
    n = len(ordered)
    j = 0  # the median lies below ordered[j] only when at most j values do
    while j + 1 < n and _below(n, j + 1) <= risk:
        j += 1
    return ordered[j] if n and _below(n, j) <= risk else None


def high_end(values, risk):
    """The lowest of `values` above which their median lies with a chance
    of at most `risk`; None when even the highest is not that sure."""
    low = low_end([-v for v in values], risk)
    return None if low is None else -low


def spread(values):
    """(low, high): the range that holds the median of `values` with at
    least CONFIDENCE, from their order alone (all of them when there are too
    few for that)."""
    if not values:
        return float("nan"), float("nan")
    risk = (1 - CONFIDENCE) / 2
    low, high = low_end(values, risk), high_end(values, risk)
    return (min(values) if low is None else low), (max(values) if high is None else high)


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
    """The comparisons and goals of one run of a script, and its exit status;
    `comparisons`, how many the run makes, shares ALARM_RISK among them."""

    def __init__(self, comparisons=1):
        self.comparisons = max(1, comparisons)
        self.judged = 0
        self.too_few = 0  # comparisons with too few rounds to alarm
        self.failed = []
        self.noisy = []

    def miss(self, what):
        """A figure missed a goal of its own."""
        self.failed.append(what)

    def judge(self, what, values, goal):
        """The verdict on `values`, the rounds' ratios, held to at most
        `goal`: the text to print after the figure."""
        self.judged += 1
        if not values:
            self.noisy.append(what)
            return "no rounds to judge"
        median = statistics.median(values)
        low = low_end(values, ALARM_RISK / self.comparisons)
        if low is None:
            self.too_few += 1
        high = high_end(values, MISS_RISK)
        low = 0.0 if low is None else low
        high = math.inf if high is None else high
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


def report(body):
    """Prints a script's figures and verdicts with `body(verdicts)`, then its
    closing line; returns its exit status. `body` runs twice, first unseen,
    to count the comparisons the run makes before any is judged."""
    counting = Verdicts()
    with contextlib.redirect_stdout(io.StringIO()):
        body(counting)
    verdicts = Verdicts(counting.judged)
    body(verdicts)
    if verdicts.too_few:
        print("%d of the %d comparisons had too few rounds to find a regression: with the risk of an alarm shared "
              "among %d, %d rounds are the fewest that can" % (
                  verdicts.too_few, verdicts.comparisons, verdicts.comparisons,
                  fewest_rounds(ALARM_RISK / verdicts.comparisons)))
    print(verdicts.closing())
    return verdicts.status


def run(name, main, failure):
    """Ends a bench script with its main's exit status; a `failure` (the
    display or the program gave out) is printed under the script's name and
    exits 1."""
    try:
        sys.exit(main())
    except failure as error:
        print("%s: %s" % (name, error), file=sys.stderr)
        sys.exit(1)
