#!/usr/bin/env python3
"""The house checks of scripts/ run on a small tree of their own: a clean one passes, and each
breach planted in it fails naming the file and line."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FILES = {
    "src/folders.txt": "platform\ncore\nschema\nframework\nadmin\nmasters\nclinical\n    patients\n    attentions\napp\n",
    "CMakeLists.txt": textwrap.dedent("""\
        add_subdirectory(src/core)
        velmor_folder(admin)
        velmor_folder(masters USES admin)
        velmor_folder(clinical USES masters)
        add_subdirectory(src/app)
        """),
    "src/core/CMakeLists.txt": "add_library(velmor_core STATIC params.cpp)\n"
                               "target_link_libraries(velmor_core PUBLIC velmor_platform Qt6::Core)\n",
    "src/app/CMakeLists.txt": textwrap.dedent("""\
        get_property(domain_folders GLOBAL PROPERTY VELMOR_DOMAIN_FOLDERS)
        list(TRANSFORM domain_folders PREPEND velmor_ OUTPUT_VARIABLE domain_forms)
        add_library(velmor_program STATIC program.cpp)
        target_link_libraries(velmor_program PUBLIC ${domain_forms})
        """),
    "src/core/params.cpp": '#include "core/params.h"\n#include <QString>\n',
    "src/core/params.h": "#pragma once\n",
    "src/framework/actions.h": 'namespace Act {\ninline constexpr QLatin1String Nuevo{"Nuevo"};\n'
                               'inline constexpr QLatin1String Ver{"Ver"};\n}\n',
    "src/framework/commandbar.cpp": 'const ActionPicture Pictures[] = {\n    {"Nuevo", "document-new", "Nuevo"},\n'
                                    '    {"Ver", "view-reveal", "Ver"},\n    {"Retroceso", "go-previous", "Retroceso"},\n};\n',
    # Bad code in the words' own implementation is not the forms' concern.
    "src/framework/vocabulary.cpp": "void f() { auto* b = new QLineEdit(p);\n    b->setObjectName(n); }\n",
    "src/masters/FrmPLAN.h": '#pragma once\n#include "framework/form.h"\n',
    "src/masters/FrmPLAN.cpp": textwrap.dedent("""\
        #include "masters/FrmPLAN.h"
        #include "admin/session.h"

        #include <QLineEdit>

        FrmPLAN::FrmPLAN() : Form(QStringLiteral("FrmPLAN"), QStringLiteral("PLANES"))
        {
            Arma_bar({Act::ABM});
            Plan_trb = rec.key(addCode(QStringLiteral("Plan_frm"), QStringLiteral("Plan_trb")),
                               QStringLiteral("plan_pln"), QStringLiteral("Plan"));
            Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<NINGUNA>"));
            // Plan_trb->setObjectName(QStringLiteral("Plan_trb")) was the old way.
            Bar = Tool_new(this, QStringLiteral("Plan_bar"), {Act::Ver}, [this](const QString& w) { run(w); });
            const int key = rec.key();
            Rspt_sql(QStringLiteral("select nomb_obr from [OBRASOCI_PRIN] where obra_rgt = %1").arg(key));
        }
        """),
    "src/masters/logic/plans.cpp": '#include "masters/logic/plans.h"\n'
                                   'QString q() { return QStringLiteral("insert into [PLANES_DETA] (a) values (1)"); }\n',
    "src/masters/logic/plans.h": "#pragma once\n",
    "src/clinical/FrmPACI.h": "#pragma once\n",
    # The rooms of clinical: patients, then attentions, over the pieces clinical shares.
    "src/clinical/opening.h": "#pragma once\n",
    "src/clinical/logic/shared.h": "#pragma once\n",
    "src/clinical/forms.cpp": '#include "clinical/attentions/FrmATEN.h"\n#include "clinical/patients/FrmCPAC.h"\n',
    "src/clinical/patients/FrmCPAC.h": '#pragma once\n#include "clinical/opening.h"\n#include "clinical/patients/logic/patients.h"\n',
    # A room's forms read the folder's logic, whose library lies under its forms.
    "src/clinical/patients/FrmCPAC.cpp": '#include "clinical/patients/FrmCPAC.h"\n'
                                         '#include "clinical/attentions/logic/attentions.h"\n',
    "src/clinical/patients/logic/patients.h": '#pragma once\n#include "clinical/logic/shared.h"\n',
    "src/clinical/attentions/FrmATEN.h": '#pragma once\n#include "../patients/FrmCPAC.h"\n',
    "src/clinical/attentions/logic/attentions.h": '#pragma once\n#include "clinical/patients/logic/patients.h"\n',
    "scripts/house-exceptions.txt": "",
}


class Tree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="house-")
        self.addCleanup(shutil.rmtree, self.root)
        for rel, text in FILES.items():
            self.write(rel, text)
        os.makedirs(os.path.join(self.root, "scripts"), exist_ok=True)
        for script in ("check-layers", "check-house"):
            shutil.copy2(os.path.join(REPO, "scripts", script), os.path.join(self.root, "scripts", script))

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def append(self, rel, text):
        with open(os.path.join(self.root, rel), "a", encoding="utf-8") as f:
            f.write(text)

    def lines(self, rel):
        with open(os.path.join(self.root, rel), encoding="utf-8") as f:
            return f.read().count("\n")

    def run_check(self, script, *args):
        p = subprocess.run([os.path.join(self.root, "scripts", script), *args], capture_output=True, text=True,
                           timeout=120)
        return p.returncode, p.stdout + p.stderr


class CleanTree(Tree):
    def test_both_checks_pass(self):
        for script in ("check-layers", "check-house"):
            code, out = self.run_check(script)
            self.assertEqual(code, 0, script + ":\n" + out)


FORM = "src/masters/FrmPLAN.cpp"

# Each hand pattern as a form would write it, planted at the end of a clean form's file.
HAND_PATTERNS = [
    ("hand-widget", "void FrmPLAN::more()\n{\n    Nota_trb = new QLineEdit(Datos());\n"
                    "    Nota_trb->setMaxLength(Long_col(T, C));\n    Nota_trb->setObjectName(QStringLiteral(\"Nota_trb\"));\n}\n",
     5),
    ("hand-widget", "void FrmPLAN::more() { (new QLabel(QStringLiteral(\"a\"), this))->setObjectName(n); }\n", 1),
    ("code-read", "void FrmPLAN::more()\n{\n    CodeRead read = rec.codeRead(Nomb_trb);\n"
                  "    read.sql = [](const QString& c) { return c; };\n}\n", 4),
    ("master-combo", "void FrmPLAN::more()\n{\n    Llen_cbx(Sect_cbx,\n"
                     "             QStringLiteral(\"select sect_rgt, nomb_sec from [SECTORES_PRIN] where anul is Null \"\n"
                     "                            \"order by nomb_sec\"),\n             QString());\n}\n", 4),
    ("detail-insert", "bool FrmPLAN::more()\n{\n    return Grab_sql(\n"
                      "        QStringLiteral(\"insert into [PLANES_DETA] (plan_rgt) values (%1)\").arg(rec.key()));\n}\n",
     4),
    ("key-by-code", "int FrmPLAN::more()\n{\n    return Rspt_sql(QStringLiteral(\"select paci_rgt from [PACIENTE_PRIN] \"\n"
                    "                                   \"where paci_pac = %1\").arg(code)).toInt();\n}\n", 3),
    ("key-by-code", "int FrmPLAN::more()\n{\n    return Rspt_sql(QStringLiteral(\"select c.comp_rgt as rspt from [COMPROBA_PRIN] c \"\n"
                    "                                   \"join [ASIENTOS_PRIN] a on a.asie_rgt = c.asie_rgt \"\n"
                    "                                   \"where a.asie_asi = %1\").arg(code)).toInt();\n}\n", 3),
    ("action-string", "void FrmPLAN::more()\n{\n    Tool_new(this, QStringLiteral(\"Otro_bar\"),\n"
                      "             {QStringLiteral(\"Retroceso\"), Act::Ver}, [](const QString&) {});\n}\n", 3),
    ("action-string", "const QString Back = QStringLiteral(\"Retroceso\");\n", 1),
    ("action-string", "bool FrmPLAN::more(const QString& w) { return w == QLatin1String(\"Nuevo\"); }\n", 1),
    ("literal-width", "void FrmPLAN::more()\n{\n    Codi_trb = addCode(QStringLiteral(\"Codi_frm\"),\n"
                      "                       QStringLiteral(\"Codi_trb\"), 8);\n}\n", 3),
    ("literal-width", "void FrmPLAN::more() { Nota_trb->setMaxLength(30); }\n", 1),
    ("plain-date", "void FrmPLAN::more() { Fech_trb = new QDateEdit(Datos()); }\n", 1),
    ("clock", "QDate FrmPLAN::more() { return QDate::currentDate(); }\n", 1),
    ("clock", "QTime FrmPLAN::more()\n{\n    return QDateTime::currentDateTime().time();\n}\n", 3),
]


class HouseCheck(Tree):
    def test_a_dead_link_of_the_docs_fails_naming_its_page_and_line(self):
        self.write("docs/guide.md", "See [the rules](architecture.md) and the [site](https://x.org).\n")
        self.write("docs/architecture.md", "Back to the [guide](guide.md#names).\n")
        self.write("README.md", "Read [docs/guide.md](docs/guide.md).\n")
        self.assertEqual(self.run_check("check-house")[0], 0)
        self.append("docs/guide.md", "The rules of `ARCHITECTURE.md` hold.\n")
        self.append("README.md", "And [the old page](docs/old.md).\n")
        code, out = self.run_check("check-house")
        self.assertEqual(code, 1)
        self.assertIn("docs/guide.md:2: a link to ARCHITECTURE.md", out)
        self.assertIn("README.md:2: a link to docs/old.md", out)

    def test_each_planted_hand_pattern_fails_with_its_file_and_line(self):
        for pattern, snippet, line in HAND_PATTERNS:
            with self.subTest(pattern=pattern, snippet=snippet):
                self.write(FORM, FILES[FORM])
                self.append(FORM, snippet)
                code, out = self.run_check("check-house")
                self.assertEqual(code, 1, out)
                self.assertIn(f"{FORM}: 1 {pattern} where 0 are kept", out)
                self.assertIn(f"  {FORM}:{self.lines(FORM) - snippet.count(chr(10)) + line}:", out)
                self.assertEqual(out.count(f"  {FORM}:"), 1, out)

    def test_a_rooms_forms_are_read_and_its_logic_is_not(self):
        snippet = "void FrmCPAC::more() { Nota_trb->setMaxLength(30); }\n"
        self.append("src/clinical/patients/FrmCPAC.cpp", snippet)
        self.append("src/clinical/patients/logic/patients.h", snippet)
        code, out = self.run_check("check-house")
        self.assertEqual(code, 1, out)
        self.assertIn("src/clinical/patients/FrmCPAC.cpp: 1 literal-width where 0 are kept", out)
        self.assertNotIn("patients.h", out)

    def test_a_key_read_by_another_key_is_no_key_by_code(self):
        self.append(FORM, "int FrmPLAN::more()\n{\n    return Rspt_sql(QStringLiteral(\"select c.comp_rgt as rspt from \"\n"
                          "        \"[COMPROBA_PRIN] c join [ASIENTOS_PRIN] a on a.asie_rgt = c.asie_rgt \"\n"
                          "        \"where a.asie_rgt = %1\").arg(key)).toInt();\n}\n")
        code, out = self.run_check("check-house")
        self.assertEqual(code, 0, out)

    def test_the_clock_is_looked_for_everywhere_but_its_seam_and_platform(self):
        today = "QDate today() { return QDate::currentDate(); }\n"
        self.append("src/masters/logic/plans.cpp", today)
        code, out = self.run_check("check-house")
        self.assertEqual(code, 1, out)
        self.assertIn("src/masters/logic/plans.cpp: 1 clock where 0 are kept", out)
        self.write("src/masters/logic/plans.cpp", FILES["src/masters/logic/plans.cpp"])
        for rel in ("src/framework/seams.cpp", "src/core/ui.cpp", "src/platform/mail/mail.cpp"):
            self.write(rel, today)
        code, out = self.run_check("check-house")
        self.assertEqual(code, 0, out)

    def test_the_words_implementation_and_logic_are_not_read(self):
        code, out = self.run_check("check-house", "--count")
        self.assertEqual(code, 0, out)
        self.assertNotRegex(out, r"\b[1-9]")

    def test_kept_hits_pass_and_a_kept_count_above_the_tree_is_told(self):
        self.append(FORM, "void FrmPLAN::more() { Nota_trb->setMaxLength(30); }\n")
        self.write("scripts/house-exceptions.txt",
                   f"# kept\n{FORM} literal-width 1 the note is wider than its column by design\n"
                   "src/masters/FrmPLAN.h hand-widget 2 gone\n")
        code, out = self.run_check("check-house")
        self.assertEqual(code, 0, out)
        self.assertIn("src/masters/FrmPLAN.h hand-widget: 0 found, 2 kept: the entry can shrink", out)

        self.append(FORM, "void FrmPLAN::other() { Obse_trb->setMaxLength(12); }\n")
        code, out = self.run_check("check-house")
        self.assertEqual(code, 1, out)
        self.assertIn(f"{FORM}: 2 literal-width where 1 are kept", out)

    def test_write_keeps_the_reasons_and_marks_the_new_entries(self):
        self.append(FORM, "void FrmPLAN::more() { Nota_trb->setMaxLength(30); }\n"
                          "const QString Back = QStringLiteral(\"Retroceso\");\n")
        self.write("scripts/house-exceptions.txt", f"{FORM} literal-width 3 wider by design\n")
        code, out = self.run_check("check-house", "--write")
        self.assertEqual(code, 0, out)
        with open(os.path.join(self.root, "scripts/house-exceptions.txt"), encoding="utf-8") as f:
            kept = [line.split(None, 3) for line in f if not line.startswith("#")]
        self.assertEqual(kept, [[FORM, "action-string", "1", "to review\n"],
                                [FORM, "literal-width", "1", "wider by design\n"]])
        self.assertEqual(self.run_check("check-house")[0], 0)

    def test_a_malformed_kept_line_is_told_by_its_line(self):
        self.write("scripts/house-exceptions.txt", f"{FORM} hand-widgets 1 misspelt\n")
        code, out = self.run_check("check-house")
        self.assertNotEqual(code, 0)
        self.assertIn("house-exceptions.txt:1: expected FILE PATTERN COUNT REASON", out)


class LayerCheck(Tree):
    def test_planted_breaches_fail_naming_where(self):
        cases = [
            # A later folder's header in angle brackets.
            ("src/masters/FrmPLAN.cpp", "#include <clinical/FrmPACI.h>\n",
             "masters/FrmPLAN.cpp:{line} includes <clinical/FrmPACI.h>, from a folder after masters/"),
            # A forms header in angle brackets from code without widgets.
            ("src/masters/logic/plans.cpp", "#include <masters/FrmPLAN.h>\n",
             "masters/logic/plans.cpp:{line} includes <masters/FrmPLAN.h>, which needs widgets"),
            # Logic linking forms through a variable.
            ("src/core/CMakeLists.txt",
             "set(plan_forms velmor_admin)\nlist(APPEND plan_forms velmor_masters)\n"
             "target_link_libraries(velmor_masters_logic PUBLIC ${plan_forms})\n",
             "core/CMakeLists.txt: velmor_masters_logic, code without widgets, links the forms library velmor_masters"),
            # A later folder through a variable inside a variable.
            ("CMakeLists.txt", "set(domain clinical)\nset(later velmor_${domain})\n"
                               "target_link_libraries(velmor_admin PRIVATE ${later})\n",
             "../CMakeLists.txt: velmor_admin links velmor_clinical, of a folder after admin/"),
            # A variable set by the top file, read in a folder's.
            ("CMakeLists.txt", "set(everything velmor_clinical_logic)\n", None),
            # A variable the check cannot follow.
            ("src/core/CMakeLists.txt", "file(GLOB extra *.cpp)\ntarget_link_libraries(velmor_core PUBLIC ${extra})\n",
             "core/CMakeLists.txt: velmor_core links through ${extra}, a variable this check cannot read"),
            # velmor_folder naming its uses through a variable.
            ("CMakeLists.txt", "set(uses clinical)\nvelmor_folder(admin USES ${uses})\n",
             "../CMakeLists.txt: velmor_admin links velmor_clinical, of a folder after admin/"),
        ]
        for rel, text, expected in cases:
            with self.subTest(planted=text):
                for original in set(FILES) & {rel, "CMakeLists.txt", "src/core/CMakeLists.txt"}:
                    self.write(original, FILES[original])
                if rel.endswith(".cpp"):
                    self.write(rel, text + FILES[rel])
                    line = 1
                else:
                    self.append(rel, text)
                    line = None
                if expected is None:
                    self.append("src/core/CMakeLists.txt", "target_link_libraries(velmor_core PUBLIC ${everything})\n")
                    expected = "core/CMakeLists.txt: velmor_core links velmor_clinical_logic, of a folder after core/"
                code, out = self.run_check("check-layers")
                self.assertEqual(code, 1, out)
                self.assertIn("check-layers: " + expected.replace("{line}", str(line)), out)
                if rel.endswith(".cpp"):
                    self.write(rel, FILES[rel])

    def test_rooms_keep_their_order(self):
        cases = [
            # A room's forms including a later room's.
            ("src/clinical/patients/FrmCPAC.h", '#include "clinical/attentions/FrmATEN.h"\n',
             "clinical/patients/FrmCPAC.h:1 includes clinical/attentions/FrmATEN.h, from a room after patients/"),
            # The same beside the file.
            ("src/clinical/patients/FrmCPAC.cpp", '#include "../attentions/FrmATEN.h"\n',
             "clinical/patients/FrmCPAC.cpp:1 includes ../attentions/FrmATEN.h (clinical/attentions/FrmATEN.h), "
             "from a room after patients/"),
            # A room's logic including a later room's.
            ("src/clinical/patients/logic/patients.h", '#include "clinical/attentions/logic/attentions.h"\n',
             "clinical/patients/logic/patients.h:1 includes clinical/attentions/logic/attentions.h, from a room after "
             "patients/"),
            # A piece the folder shares including a room, forms or logic.
            ("src/clinical/opening.h", '#include "clinical/patients/FrmCPAC.h"\n',
             "clinical/opening.h:1 includes clinical/patients/FrmCPAC.h, of the room patients/, from a piece clinical/ "
             "shares"),
            ("src/clinical/logic/shared.h", '#include "clinical/patients/logic/patients.h"\n',
             "clinical/logic/shared.h:1 includes clinical/patients/logic/patients.h, of the room patients/, from a "
             "piece clinical/ shares"),
            # A room's logic including an earlier room's forms.
            ("src/clinical/attentions/logic/attentions.h", '#include "clinical/patients/FrmCPAC.h"\n',
             "clinical/attentions/logic/attentions.h:1 includes clinical/patients/FrmCPAC.h, which needs widgets"),
            # A sub-folder that is no room, and a folder inside a room.
            ("src/clinical/stray/FrmXXXX.h", None, "clinical/stray/: a room src/folders.txt does not name under clinical"),
            ("src/clinical/patients/more/FrmXXXX.h", None,
             "clinical/patients/more/: a room holds no folder but its logic/"),
        ]
        for rel, text, expected in cases:
            with self.subTest(planted=rel):
                if text is None:
                    self.write(rel, "#pragma once\n")
                else:
                    self.write(rel, text + FILES[rel])
                code, out = self.run_check("check-layers")
                self.assertEqual(code, 1, out)
                self.assertIn("check-layers: " + expected, out)
                if text is None:
                    shutil.rmtree(os.path.dirname(os.path.join(self.root, rel)))
                else:
                    self.write(rel, FILES[rel])

    def test_the_program_may_link_every_folder_through_what_it_gathers(self):
        # src/app links ${domain_forms}, made by list(TRANSFORM): the last folder may link any.
        code, out = self.run_check("check-layers")
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + ["-v"])
