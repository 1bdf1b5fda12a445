"""Prints the id of every end-to-end test case, one per line
(module.Class.test), for CTest to register each as a test of its own."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def cases(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from cases(item)
        else:
            yield item.id()


def main():
    sys.path.insert(0, HERE)
    suite = unittest.TestLoader().discover(HERE, pattern="test_*.py", top_level_dir=HERE)
    ids = sorted(cases(suite))
    broken = [i for i in ids if i.startswith("unittest.loader.")]
    if broken:
        sys.exit("cannot load: %s" % ", ".join(broken))
    print("\n".join(ids))


if __name__ == "__main__":
    main()
