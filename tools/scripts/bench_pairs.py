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
below which the median lies with at most a share of ALARM_RISK. The run's
comparisons share that risk: each has a share of one, and the comparison
of all figures together (the geometric mean of each round's ratios, the
surest, as a uniform slowdown moves every figure at once) as many as all
the others, so about half the risk. In bench.sh (35 figures held against
the build before, 8 goals within the build, and all together) with 12
rounds, that makes the low end the lowest ratio for each of the others and
the third lowest for all together. The goal of a comparison is a ratio it
must stay within (1.2 against the build before: what two builds of the same
code differ by on a shared machine). A spread that lies wholly within the goal passes; one that
lies wholly beyond it is a "REGRESSION"; a spread that reaches across the
goal cannot tell a build within it from one beyond it, and the comparison
says "too noisy to judge" rather than passing or failing. So a run of a
script alarms on a build no slower than the one before with a chance of at
most ALARM_RISK however many comparisons it makes, and a comparison passes
a build beyond its goal with a chance of at most MISS_RISK; the noise of a
busy machine widens the spreads and costs answers, not right ones. A goal
on a ratio within one build, taken round by round too (the window's
per-piece shows over the deal, the game at rest over the floor), is judged
the same way. With too few rounds for its share of the risk a comparison's
spread has no low end (0), and it can pass or be too noisy, never alarm.
A round missing a figure gives that comparison no ratio and leaves the
other rounds in step.

A script reports through `report`, which weighs its comparisons before it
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


def paired(after, before):
    """Round by round, the ratio of two lists of figures, one a round: None
    for a round whose figures are not both positive (a clock too coarse for
    the work, a figure missing from that round's run), so that the rounds
    stay in step."""
    return [a / b if a > 0 and b > 0 else None for a, b in zip(after, before)]


def ratios(after, before):
    """The ratios of the rounds that have one (`paired`)."""
    return [r for r in paired(after, before) if r is not None]


def _below(n, j):
    """The chance that at most j of n values fall below their median (each
    does with a chance of one half)."""
    return sum(math.comb(n, i) for i in range(j + 1)) / 2 ** n


def fewest_rounds(risk):
    """The fewest rounds that can have a low end at `risk`: the median of n
    rounds lies below the lowest with a chance of 2 ** -n."""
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
    """Round by round, the geometric mean of several comparisons' ratios
    (each `paired`, the rounds in step): one figure for all of them, from
    the comparisons that have a ratio in that round."""
    rounds = []
    for i in range(max((len(values) for values in lists), default=0)):
        those = [values[i] for values in lists if i < len(values) and values[i] is not None]
        if those:
            rounds.append(math.exp(statistics.mean(math.log(r) for r in those)))
    return rounds


class Verdicts:
    """The comparisons and goals of one run of a script, and its exit status.
    ALARM_RISK is shared among the comparisons by their weights: `weights`,
    the sum of the weights of all the comparisons the run makes."""

    def __init__(self, weights=1):
        self.weights = max(1, weights)
        self.weighed = 0  # the weights of the comparisons judged so far
        self.too_few = 0  # comparisons with too few rounds to alarm
        self.failed = []
        self.noisy = []

    def miss(self, what):
        """A figure missed a goal of its own."""
        self.failed.append(what)

    def judge(self, what, values, goal, weight=1):
        """The verdict on `values`, the rounds' ratios, held to at most
        `goal`: the text to print after the figure. `weight`, its share of
        the risk of an alarm against the other comparisons' (1 each)."""
        self.weighed += weight
        if not values:
            self.noisy.append(what)
            return "no rounds to judge"
        median = statistics.median(values)
        low = low_end(values, ALARM_RISK * weight / self.weights)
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
    to weigh the comparisons the run makes before any is judged."""
    counting = Verdicts()
    with contextlib.redirect_stdout(io.StringIO()):
        body(counting)
    verdicts = Verdicts(counting.weighed)
    body(verdicts)
    if verdicts.too_few:
        print("%d %s too few rounds to find a regression with %s share of the risk of an alarm "
              "(%d rounds are the fewest for a share of 1 in %d)" % (
                  verdicts.too_few, "comparison had" if verdicts.too_few == 1 else "comparisons had",
                  "its" if verdicts.too_few == 1 else "their", fewest_rounds(ALARM_RISK / verdicts.weights),
                  verdicts.weights))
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
