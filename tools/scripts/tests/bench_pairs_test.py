"""The bench scripts' verdict: where a comparison's spread lies against its
goal, and what a run's exit status says."""

import os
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


if __name__ == "__main__":
    unittest.main()
