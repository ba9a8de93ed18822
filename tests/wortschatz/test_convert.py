#!/usr/bin/env python3
"""The Wortschatz conversion on small tables: which lines a noun, a separable verb, an adjective, a form of
several readings and the filled gaps give, and which forms are left out."""

import importlib.util
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
found = importlib.util.spec_from_file_location("convert", HERE.parents[1] / "tools" / "wortschatz" / "convert.py")
convert = importlib.util.module_from_spec(found)
found.loader.exec_module(convert)

WORDS = {
    "Hund": {"NOM": {"SIN": "Hund", "PLU": "Hunde"}, "GEN": {"SIN": "Hundes", "PLU": "Hunde"},
             "DAT": {"SIN": "Hund", "PLU": "Hunden"}, "AKK": {"SIN": "Hund", "PLU": "Hunde"}, "G": "M"},
    "Essen": {"NOM": {"SIN": "Essen"}, "GEN": {"SIN": "Essens"}, "G": "N"},
    "3D-Film": {"NOM": {"SIN": "3D-Film", "PLU": "3D-Filme"}, "G": "M"},
    "Café": {"NOM": {"SIN": "Café"}, "G": "N"},
    "Quelle": {"NOM": {"SIN": "Quelle", "PLU": "Quellen"}, "G": "F"},
    "Quellen": {"NOM": {"SIN": "Quellen"}, "G": "N"},
}
VERBS = {
    "abarbeiten": {"hasPrefix": True, "INF": "abarbeiten", "PA1": "abarbeitend", "PA2": ["abgearbeitet"],
                   "PRÄ": {"S": {"3": ["arbeitet", "ab"]}, "P": {"1": ["arbeiten", "ab"]}},
                   "EIZ": "abzuarbeiten"},
    "passen": {"INF": "passen", "PA1": "passend", "PA2": ["gepasst", "gepaßt"],
               "PRÄ": {"S": {"3": "paßt"}}, "PRT": {"S": {"1": "paßte"}}},
    "wissen": {"INF": "wissen", "PA2": ["gewusst", "gewußt"], "PRÄ": {"S": {"1": "weiß"}}},
    "essen": {"INF": "essen", "PA2": ["gegessen"], "PRÄ": {"S": {"3": "ißt"}}, "PRT": {"S": {"1": "aß"}}},
    "quellen": {"INF": "quellen", "PA2": ["gequollen"]},
    "spaßen": {"INF": "spaßen", "PA2": ["gespaßt"], "PRÄ": {"S": {"3": "spaßt"}}},
}
ADJECTIVES = {
    "passend": {"NOM": {"DEF": {"M": "passende"}}},
    "klein": {"NOM": {"DEF": {"M": "kleine"}, "IND": {"M": "kleiner"}}},
    "weiß": {"NOM": {"DEF": {"M": "weiße"}}},
    "billig": {"NOM": {"DEF": {"M": "billige"}}},
    "groß": {"NOM": {"DEF": {"M": "große"}}},
    "heiter": {"NOM": {"DEF": {"M": "heitere"}}},
}


def lines_of(form, readings):
    return [f"{form}\t{lemma}\t{word_class}"
            for lemma, word_class in sorted(readings.get(form, ()),
                                            key=lambda r: convert.preference(form, r, frozenset(VERBS)))]


class Conversion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.readings = convert.convert(WORDS, VERBS, ADJECTIVES)

    def test_forms_and_their_lines(self):
        cases = [
            ("Hunden", ["Hunden\tHund\tSubstantiv"]),
            ("abarbeitet", ["abarbeitet\tabarbeiten\tVerb"]),       # a separable verb's joined form
            ("abzuarbeiten", ["abzuarbeiten\tabarbeiten\tVerb"]),
            ("kleine", ["kleine\tklein\tAdjektiv"]),
            ("klein", ["klein\tklein\tAdjektiv"]),                  # the lemma itself, predicative
            # several readings, the one whose lemma is the form first
            ("passend", ["passend\tpassend\tAdjektiv", "passend\tpassen\tVerb"]),
            ("weiß", ["weiß\tweiß\tAdjektiv", "weiß\twissen\tVerb"]),
            ("Essen", ["Essen\tEssen\tSubstantiv"]),
            # the plural before the infinitive written large
            ("Quellen", ["Quellen\tQuelle\tSubstantiv", "Quellen\tQuellen\tSubstantiv"]),
            ("paßt", ["paßt\tpassen\tVerb"]),
            ("passt", ["passt\tpassen\tVerb"]),                     # reformed spelling added
            ("paßte", ["paßte\tpassen\tVerb"]),
            ("passte", ["passte\tpassen\tVerb"]),
            ("isst", ["isst\tessen\tVerb"]),                      # ß before t in a verb of ss
            ("kleinsten", ["kleinsten\tklein\tAdjektiv"]),          # regular comparison added
            ("kleineren", ["kleineren\tklein\tAdjektiv"]),
            ("billigste", ["billigste\tbillig\tAdjektiv"]),
        ]
        for form, expected in cases:
            with self.subTest(form=form):
                self.assertEqual(lines_of(form, self.readings), expected)

    def test_forms_left_out(self):
        cases = [
            "arbeitet",    # a separable verb's form without its particle belongs to the verb without it
            "3D-Film", "Café",  # not a single word of letters the analysis can meet
            "weiss",       # ß after a diphthong stays
            "ass",         # a final ß in a verb whose participles name no second spelling may be long
            "spasst",      # a verb of ß keeps it
            "grösser", "größer",  # comparison with umlaut is not regular
            "heiterer",    # lemmas in -er drop an e in comparison: not sure
        ]
        for form in cases:
            with self.subTest(form=form):
                self.assertNotIn(form, self.readings)

    def test_output_is_sorted_with_header(self):
        import contextlib
        import io
        import json
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for name, table in (("w", WORDS), ("v", VERBS), ("a", ADJECTIVES)):
                path = pathlib.Path(folder) / f"{name}.json"
                path.write_text(json.dumps(table), encoding="utf-8")
                paths.append(str(path))
            out = io.BytesIO()
            with contextlib.redirect_stdout(io.TextIOWrapper(out, encoding="utf-8")) as wrapper:
                self.assertEqual(convert.main(["convert.py", *paths]), 0)
                wrapper.flush()
        text = out.getvalue().decode("utf-8").splitlines()
        body = [line for line in text if not line.startswith("#")]
        self.assertEqual(body[0], "Wort\tEintrag\tWortart")
        forms = [line.split("\t")[0].encode("utf-8") for line in body[1:]]
        self.assertEqual(forms, sorted(forms))
        self.assertTrue(all(len(line.split("\t")) == 3 for line in body[1:]))


if __name__ == "__main__":
    sys.exit(unittest.main())
