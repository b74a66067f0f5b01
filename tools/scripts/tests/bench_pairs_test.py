"""The bench scripts' verdict: where a comparison's spread lies against its
goal, and what a run's exit status says."""

import contextlib
import io
import math
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import bench_pairs  # noqa: E402


class Verdict(unittest.TestCase):
    def test_the_spread_against_the_goal_decides(self):
        # Eight rounds: the spread runs from the 2nd lowest to the 2nd highest.
        cases = [
            ("all within", [0.9, 1.0, 1.0, 1.05, 1.1, 1.1, 1.15, 1.5], "pass", 0),
            ("wide but within", [0.3, 0.5, 0.7, 0.8, 0.9, 1.0, 1.19, 3.0], "pass", 0),
            ("all beyond", [1.1, 1.25, 1.3, 1.3, 1.35, 1.4, 1.45, 1.5], "REGRESSION", 1),
            ("across the goal", [0.9, 1.0, 1.1, 1.15, 1.25, 1.3, 1.35, 1.4], "too noisy to judge", 3),
            ("median within, spread across", [0.8, 0.9, 1.0, 1.0, 1.1, 1.1, 1.3, 1.4], "too noisy to judge", 3),
            ("on the goal", [1.0, 1.1, 1.15, 1.2, 1.2, 1.2, 1.2, 1.3], "pass", 0),
        ]
        for name, values, said, status in cases:
            with self.subTest(name):
                verdicts = bench_pairs.Verdicts()
                self.assertTrue(verdicts.judge(name, values, 1.2).endswith(said))
                self.assertEqual(verdicts.status, status)

    def test_the_spread_holds_the_median(self):
        for values in ([1.0], [1.0, 2.0, 3.0], list(range(1, 9)), list(range(1, 20))):
            low, high = bench_pairs.spread(values)
            self.assertLessEqual(low, sorted(values)[len(values) // 2])
            self.assertGreaterEqual(high, sorted(values)[(len(values) - 1) // 2])
        self.assertEqual(bench_pairs.spread(list(range(1, 9))), (2, 7))

    def test_a_regression_outweighs_the_noise_and_no_rounds_are_noise(self):
        verdicts = bench_pairs.Verdicts()
        verdicts.judge("none", [], 1.2)
        self.assertEqual(verdicts.status, 3)
        verdicts.compare("slower", [13, 13, 14, 13, 13, 14, 13, 13], [10] * 8)
        self.assertEqual(verdicts.status, 1)
        self.assertTrue(verdicts.closing().startswith("verdict: FAILED (1): slower"))

    def test_many_comparisons_share_the_risk_of_an_alarm(self):
        beyond8 = [1.1, 1.25, 1.3, 1.3, 1.35, 1.4, 1.45, 1.5]
        cases = [
            # (comparisons, rounds, said)
            (1, beyond8, "REGRESSION"),
            (44, beyond8, "too noisy to judge"),  # one of 44 must be surer than the 2nd lowest of 8
            (44, [2.0] * 8, "too noisy to judge"),  # 8 rounds are too few for a 44th of the risk
            (44, [1.25] * 11 + [1.1], "too noisy to judge"),
            (44, [1.25] * 12, "REGRESSION"),
            (44, [0.9] * 11 + [1.3], "pass"),  # passing is held to its own risk, not shared
        ]
        for comparisons, values, said in cases:
            with self.subTest(comparisons=comparisons, values=values):
                verdicts = bench_pairs.Verdicts(comparisons)
                self.assertTrue(verdicts.judge("x", values, 1.2).endswith(said))

    def test_all_figures_together_weigh_as_much_as_the_others(self):
        # 12 rounds, the lowest 1.1: beyond the goal only from the 2nd lowest,
        # sure enough with half the risk, not with a 44th of it.
        values = [1.1] + [1.3] * 11
        verdicts = bench_pairs.Verdicts(2 * 43)
        self.assertTrue(verdicts.judge("one", values, 1.2).endswith("too noisy to judge"))
        self.assertTrue(verdicts.judge("all together", values, 1.2, weight=43).endswith("REGRESSION"))

    def test_rounds_stay_in_step_when_one_misses_a_figure(self):
        # The second comparison has no figure in round 2: the other rounds
        # keep their places, and round 2 is the first comparison's alone.
        first = bench_pairs.paired([2, 2, 2], [1, 1, 1])
        second = bench_pairs.paired([1, 0, 4], [1, 1, 1])
        self.assertEqual(second, [1.0, None, 4.0])
        self.assertEqual(bench_pairs.ratios([1, 0, 4], [1, 1, 1]), [1.0, 4.0])
        self.assertEqual([round(r, 6) for r in bench_pairs.together([first, second])],
                         [round(math.sqrt(2), 6), 2.0, round(math.sqrt(8), 6)])

    def test_a_report_weighs_its_comparisons_before_judging_and_prints_once(self):
        seen = []

        def body(verdicts):
            seen.append(verdicts.weights)
            for i in range(3):
                print(verdicts.judge("c%d" % i, [1.25] * 8, 1.2))

        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = bench_pairs.report(body)
        self.assertEqual(seen, [1, 3])
        lines = out.getvalue().splitlines()
        self.assertEqual(len(lines), 4)
        # 8 rounds all at 1.25: with a third of the risk each, the lowest of
        # 8 rounds is still sure enough.
        self.assertTrue(all(line.endswith("REGRESSION") for line in lines[:3]))
        self.assertEqual(status, 1)


class Order(unittest.TestCase):
    def test_a_load_in_step_with_the_rounds_raises_no_alarm(self):
        """Two copies of one build, on a machine whose load slows every run
        that falls on the first and last of each four (as other benchmarks
        started in step do): with the builds in fixed turns the load falls on
        the one build every round; with the coin it falls on either alike."""
        rng = random.Random(7)
        bench_pairs._coin.seed(11)

        def script(order):
            verdicts = bench_pairs.Verdicts(44)
            for _ in range(44):
                slot, after, before = 0, [], []
                for r in range(12):
                    for label in order(r):
                        figure = math.exp(rng.gauss(0, 0.2)) * (1.5 if slot % 4 in (0, 3) else 1)
                        (after if label == "after" else before).append(figure)
                        slot += 1
                verdicts.compare("x", after, before)
            return verdicts.status == bench_pairs.FAILED

        turns = sum(script(lambda r: ["after", "before"] if r % 2 == 0 else ["before", "after"])
                    for _ in range(20))
        coin = sum(script(lambda r: bench_pairs.in_random_order(["after", "before"])) for _ in range(100))
        self.assertGreaterEqual(turns, 15)  # nearly every run
        self.assertLessEqual(coin, 100 * bench_pairs.ALARM_RISK)

    def test_every_label_once_in_either_order(self):
        bench_pairs._coin.seed(3)
        orders = {tuple(bench_pairs.in_random_order(["after", "before"])) for _ in range(50)}
        self.assertEqual(orders, {("after", "before"), ("before", "after")})


if __name__ == "__main__":
    unittest.main()
