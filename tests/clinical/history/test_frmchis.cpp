// The history browser: opened from its menu code, a patient loaded with his filters, the tabs
// filled from one fixture and narrowed by the filters where they follow them, and the events
// opened read-only in their own forms.
#include "clinical/history/FrmCHIS.h"

#include "admin/dispatch.h"
#include "clinical/attentionfixtures.h"
#include "clinical/fixtures.h"
#include "clinical/history/chisstudies.h"
#include "clinical/opening.h"
#include "core/params.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "support/fixtures.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Encodes a real PNG in memory, so that a label given these bytes can end with a pixmap that is
// not null. The buffer writes straight into the array that is returned.
QByteArray picture(Qt::GlobalColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives a date as SQL text ready to paste: the statements below put it in without quotes of their
// own. The hour is 9 unless told otherwise.
QString at(int y, int m, int d, int h = 9) { return Lite_fhr(QDateTime(QDate(y, m, d), QTime(h, 0))); }

// Loads one patient with events of every kind the tabs show, plus some that must stay out:
// cancelled ones, a request without text and an attention of another patient. The expected dates,
// orders and counts in the tests are all read off SetUp, so a row added there changes several of
// them.
class Chis : public QueryFormTest<FrmCHIS> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        deliver("FrmHIST");
        // These tables are emptied whole, which lets the tests expect exact lists. Lines, options
        // and images go before the heads whose keys they hold. A failed delete ends SetUp at once,
        // and the test body is then not run.
        for (const char* t :
             {"ATENCION_OPCI", "ATENCION_ESTA", "ATENCION_IMAG", "ATENCION_DETA", "ATENCION_PRIN", "ESTADIST_OPCI",
              "ESTADIST_PRIN", "ESTUDIOS_IMAG", "ESTUDIOS_PRAC", "ESTUDIOS_DETA", "ESTUDIOS_PRIN", "RECETAS_MEDI",
              "RECETAS_DETA", "RECETAS_PRIN", "PROTOCOL_PARA", "PROTOCOL_PRAC", "PROTOCOL_PRIN", "TRABAJOS_PRIN"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // From here on rows are picked by the "CH" prefix, so other patients and master rows stay.
        // The subquery looks the keys up in PACIENTE_PRIN, so that table has to be the last of the
        // four: once its rows are gone the others would match nothing.
        const QString ours = QStringLiteral("(select paci_rgt from [PACIENTE_PRIN] where paci_pac like 'CH%')");
        for (const char* t : {"PACIENTE_EPIS", "PACIENTE_DETA", "PACIENTE_IMAG", "PACIENTE_PRIN"})
            Elim_sql(QStringLiteral("delete from [%1] where paci_rgt in %2").arg(QLatin1String(t), ours));
        Elim_sql("delete from [DIAGNOST_PRIN] where diag_dia like 'CH%'");
        Elim_sql("delete from [PRACTICA_PARA] where prac_prc like 'CH%'");
        Elim_sql("delete from [PRACTICA_PRIN] where prac_pra like 'CH%'");
        Elim_sql("delete from [MEDICAME_PRES] where medi_mes like 'CH%'");
        Elim_sql("delete from [MEDICAME_PRIN] where medi_med like 'CH%'");
        Elim_sql("delete from [SERVICIO_PRIN] where serv_srv = 'CHS'");
        // The users let go of their professionals before those are deleted, as prof_rgt points at
        // them.
        Grab_sql("update [USUARIOS_PRIN] set prof_rgt = Null");
        Elim_sql("delete from [PROFESIO_PRIN] where prof_prf like 'CH%'");

        patient = fixture::patient({.number = "CH000001", .name = "ANA PEREZ"});
        other = fixture::patient({.number = "CH000002", .name = "BRUNO DIAZ"});
        own = professional("CHM", "MEDICA PROPIA");
        const int another = professional("CHO", "OTRO MEDICO");
        // Ties the user of the session to CHM. The browser opens with that professional already in
        // its box because of this link.
        Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = %1 where usua_rgt = %2")
                     .arg(own)
                     .arg(par().Urgt_par));
        asthma = diagnosis("CH1", "ASMA");
        bronchitis = diagnosis("CH2", "BRONQUITIS");
        // A cancelled diagnosis that a live attention still uses: the attention of 2 January is
        // listed, but "ANULADO" is not offered among the filters.
        const int gone = diagnosis("CH3", "ANULADO", true);
        episode = fixture::episode(patient, "INTERNACION MARZO");
        // Cancelled, so the episode filter must leave it out.
        fixture::episode(patient, "EPISODIO ANULADO", true);

        // Three attentions count for this patient, of 5 January, 1 February and 2 January; they
        // are inserted out of date order so that the lists have to sort them. The first alone
        // carries the episode. Number 3 is cancelled and number 9 belongs to the other patient;
        // both have the diagnosis ASMA, so filtering by it would show them if either exclusion
        // failed.
        first = attention("00000001", own, at(2026, 1, 5), "TOS SECA", asthma, episode);
        second = attention("00000002", another, at(2026, 2, 1), "CONTROL \"BIEN\"", bronchitis, 0);
        attention("00000003", own, at(2026, 3, 1), "ANULADA", asthma, 0, true);
        attention("00000004", own, at(2026, 1, 2), "OTRO DIAG", gone, 0);
        attention("00000009", own, at(2026, 4, 1), "OTRO PACIENTE", asthma, 0, false, other);

        // Stored with a decimal point; the evolution list is expected to show it as "37,5".
        fixture::attentionValue(first, "0001", "N", 1, "nume_ats", "37.5");
        fixture::attentionValue(second, "0001", "N", 1, "nume_ats", "38");
        // Two option codes in one value, each in double quotes. Their names, given below, run
        // against the codes: by code ZUMBIDO (A) would come first, by name ARDOR (B) does.
        fixture::attentionValue(first, "0002", "O", 2, "opci_ats", "'\"B\",\"A\"'");
        // Puts parameter 0002 under 0003, whose row is inserted just after. The update has to
        // follow the attentionValue calls, since the table was emptied above and 0002 is there
        // only through them. With order 0 the title SIGNOS becomes the first node of the tree.
        Grab_sql("update [ESTADIST_PRIN] set esta_ehc_padr = '0003' where esta_ehc = '0002'");
        Grab_sql("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, orde_ehc, tipo_ehc) values "
                 "('0003', 'SIGNOS', 0, 'U')");
        Grab_sql("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho) values ('0002', 'A', 'ZUMBIDO'), "
                 "('0002', 'B', 'ARDOR')");

        Grab_sql("insert into [SERVICIO_PRIN] (serv_srv, nomb_srv) values ('CHS', 'LABORATORIO')");
        Grab_sql("insert into [PRACTICA_PRIN] (prac_pra, nomb_pra) values ('CH0001', 'HEMOGRAMA')");
        // The display order runs against the parameter numbers: number 2 has order 1 and number 1
        // has order 2. GLOBULOS ROJOS must therefore come before HEMATOCRITO in the comparison.
        Grab_sql("insert into [PRACTICA_PARA] (prac_prc, ppra_prc, nomb_prc, oexh_prc) values "
                 "('CH0001', 1, 'HEMATOCRITO', 2), ('CH0001', 2, 'GLOBULOS ROJOS', 1)");
        study = request("00000011", at(2026, 2, 10), true);
        // The first line has its practice in the master, so its own text, with the leading space,
        // is joined to the name as "HEMOGRAMA URGENTE". The second has a code the master lacks and
        // shows its text alone. The line break inside the result must come out as one space,
        // "NORMAL SIN OBS".
        Grab_sql(QStringLiteral("insert into [ESTUDIOS_PRAC] (estu_rgt, secu_esp, prac_esp, deta_esp, resu_esp) "
                                "values (%1, 1, 'CH0001', ' URGENTE', 'NORMAL' || chr(13) || chr(10) || 'SIN OBS'), "
                                "(%1, 2, 'CH9999', 'LIBRE', Null)")
                     .arg(study));
        request("00000012", at(2026, 2, 11), false); // no text row: not listed
        // The later protocol has no result for parameter 2, so the comparison must leave that cell
        // blank and not shift the values.
        protocol(at(2026, 2, 12), {{1, "40"}, {2, "4.5"}});
        protocol(at(2026, 3, 12), {{1, "42"}});

        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('CH00001', 'AMOXICILINA')");
        Grab_sql("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes) values ('CH00001', '01', "
                 "'COMP. 500')");
        // The first prescription finds its medicine and presentation in the master. The second has
        // an unknown code and no presentation, so its text has to stand for the name. The third is
        // cancelled and must not be listed.
        prescription("00000021", at(2026, 1, 20), {"('CH00001', '01', ' CADA 8 HS', '1 COMP')"});
        prescription("00000022", at(2026, 2, 20), {"('CH00099', Null, 'JARABE', '5 ML')"});
        prescription("00000023", at(2026, 3, 20), {}, true);

        // One image hangs from an attention of 5 January and one from a study of 10 February, so
        // the images tab has to merge two tables by date.
        image("ATENCION_IMAG", "aten_rgt, secu_ati, imag_ati", first, picture(Qt::red));
        image("ESTUDIOS_IMAG", "estu_rgt, secu_esi, imag_esi", study, picture(Qt::blue));
    }

    static int professional(const char* code, const char* name)
    {
        return Rspt_sql(QStringLiteral("insert into [PROFESIO_PRIN] (prof_prf, nomb_prf) values ('%1', '%2') "
                                       "returning prof_rgt")
                            .arg(QLatin1String(code), QLatin1String(name)))
            .toInt();
    }
    // Cancelling is a moment written in anul; Null there means the row is in force. The
    // attentions, episodes and prescriptions below are cancelled through a flag in the same way.
    static int diagnosis(const char* code, const char* name, bool cancelled = false)
    {
        return Rspt_sql(QStringLiteral("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia, anul) values ('%1', '%2', %3) "
                                       "returning diag_rgt")
                            .arg(QLatin1String(code), QLatin1String(name),
                                 cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
            .toInt();
    }
    // A zero in "of" means the patient of the fixture, so SetUp must have filled that member
    // before the first call. A zero diagnosis or episode means none. The parameters hide the
    // members and helpers of the same names inside the body.
    int attention(const char* number, int professional, const QString& when, const char* text, int diagnosis,
                  int episode, bool cancelled = false, int of = 0)
    {
        const int key = fixture::attention({.number = number,
                                            .patient = of ? of : patient,
                                            .professional = professional,
                                            .when = {},
                                            .text = QString::fromUtf8(text),
                                            .cancelled = cancelled});
        // The date, diagnosis and episode are written over the row the shared fixture made. The
        // three texts go in with one arg call, which fills %1 to %3 in a single pass and leaves %4
        // for the key.
        Grab_sql(QStringLiteral("update [ATENCION_PRIN] set fech_ate = %1, diag_rgt = %2, epis_rgt = %3 "
                                "where aten_rgt = %4")
                     .arg(when, Lite_rgt(diagnosis), Lite_rgt(episode))
                     .arg(key));
        return key;
    }
    // Requests studies for the fixture's patient, signed by his own professional, in the service
    // CHS, which must already be in the master or the subquery gives Null. The text row is
    // optional because the list leaves out a request that has none.
    int request(const char* number, const QString& when, bool withText)
    {
        const int key = Rspt_sql(QStringLiteral("insert into [ESTUDIOS_PRIN] (estu_est, paci_rgt, prof_rgt, fech_est, "
                                                "serv_rgt) values ('%1', %2, %3, %4, (select serv_rgt from "
                                                "[SERVICIO_PRIN] where serv_srv = 'CHS')) returning estu_rgt")
                                     .arg(QLatin1String(number))
                                     .arg(patient)
                                     .arg(own)
                                     .arg(when))
                            .toInt();
        if (withText)
            Grab_sql(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt) values (%1)").arg(key));
        return key;
    }
    // Adds a protocol with the single practice CH0001 and the given results, as pairs of parameter
    // number and value.
    void protocol(const QString& when, const QList<QPair<int, const char*>>& results)
    {
        // Static, so the count runs on from one test to the next in the same process and no
        // protocol number comes twice. The first is written 00000001, padded with zeros to eight
        // digits.
        static int number = 0;
        const int key = Rspt_sql(QStringLiteral("insert into [PROTOCOL_PRIN] (prot_prt, paci_rgt, fech_prt) "
                                                "values ('%1', %2, %3) returning prot_rgt")
                                     .arg(++number, 8, 10, QLatin1Char('0'))
                                     .arg(patient)
                                     .arg(when))
                            .toInt();
        Grab_sql(QStringLiteral("insert into [PROTOCOL_PRAC] (prot_rgt, secu_ptp, prac_ptp) values (%1, 1, 'CH0001')")
                     .arg(key));
        // The results share sequence 1 with the practice line above, which ties them to it.
        for (const auto& [parameter, result] : results)
            Grab_sql(QStringLiteral("insert into [PROTOCOL_PARA] (prot_rgt, secu_ptc, prac_ptc, ppra_ptc, resu_ptc) "
                                    "values (%1, 1, 'CH0001', %2, '%3')")
                         .arg(key)
                         .arg(parameter)
                         .arg(QLatin1String(result)));
        // A parameter without result adds nothing.
        Grab_sql(QStringLiteral("insert into [PROTOCOL_PARA] (prot_rgt, secu_ptc, prac_ptc, ppra_ptc) values "
                                "(%1, 1, 'CH0001', 3)")
                     .arg(key));
    }
    // Each entry of the lines is a bracketed list of SQL values: medicine, presentation, text and
    // dose. They are pasted as they come, so quotes and Null must already be written in them.
    void prescription(const char* number, const QString& when, const QStringList& lines, bool cancelled = false)
    {
        const int key = Rspt_sql(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, paci_rgt, prof_rgt, fech_rec, "
                                                "anul) values ('%1', %2, %3, %4, %5) returning rece_rgt")
                                     .arg(QLatin1String(number))
                                     .arg(patient)
                                     .arg(own)
                                     .arg(when, cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                            .toInt();
        Grab_sql(QStringLiteral("insert into [RECETAS_DETA] (rece_rgt) values (%1)").arg(key));
        int line = 0;
        // The brackets are cut off, mid(1, size - 2), because the values go into a select list
        // after the key and the line number. For "('CH00099', Null, 'JARABE', '5 ML')" that leaves
        // the four values bare. Lines are numbered from 1 in the order given.
        for (const QString& values : lines)
            Grab_sql(QStringLiteral("insert into [RECETAS_MEDI] (rece_rgt, secu_rem, medi_rem, prsn_rem, deta_rem, "
                                    "dosi_rem) select %1, %2, %3")
                         .arg(key)
                         .arg(++line)
                         .arg(values.mid(1, values.size() - 2)));
    }
    // Table and columns are pasted in as names, while the picture travels as the bound parameter
    // $1, since raw bytes cannot be written into the statement's text. The columns must come as
    // key, sequence and image, to match the values.
    static void image(const char* table, const char* columns, int key, const QByteArray& bytes)
    {
        ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [%1] (%2) values (%3, 1, $1)")
                                 .arg(QLatin1String(table), QLatin1String(columns))
                                 .arg(key),
                             {bytes}));
    }

    // The browser from its menu code with the patient typed and left.
    FrmCHIS* browse(const QString& number = QStringLiteral("CH000001"))
    {
        // A browser that did not open is handed back as null before anything is typed into it; the
        // tests stop on it with ASSERT_TRUE.
        FrmCHIS* f = query("TA");
        if (!f)
            return nullptr;
        type(f, "Paci_trb", number);
        key(f, Qt::Key_Tab);
        pump();
        return f;
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Reads the top-level rows only; children of a tree are not included.
    static QStringList column(const QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    static QStringList column(const QTableWidget* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << cellText(grid, r, c);
        return out;
    }
    // Sets the index from code, so the combo reports a change only if the text is not the one
    // already chosen. An unknown text gives -1 and fails here, but the assertion leaves this
    // helper alone and the test goes on.
    static void pick(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
        pump();
    }
    // Actions are looked up by object name within one toolbar, which matters because names such as
    // "Ver" and "Buscar" are found on several bars.
    static void press(QWidget* f, const char* bar, const char* word)
    {
        QAction* a = find<QToolBar>(f, bar)->findChild<QAction*>(QLatin1String(word));
        ASSERT_TRUE(a) << word;
        a->trigger();
        pump();
    }
    // The forms opened after the browser, by class.
    QStringList openedAfter(const Form* browser) const
    {
        QStringList out;
        bool after = false;
        for (const Form* f : frame->forms()) {
            if (after)
                out << f->objectName();
            // The flag is raised after the check, so the browser itself is not in the result, only
            // the forms that come later in the list, in its order.
            after = after || f == browser;
        }
        return out;
    }

    // Keys of the rows made by SetUp. The helpers that insert events read patient and own, so
    // those two are filled first.
    int patient = 0, other = 0, own = 0, asthma = 0, bronchitis = 0, episode = 0;
    int first = 0, second = 0, study = 0;
};

TEST_F(Chis, OpensFromItsMenuCodeEmptyWithoutActionsAndWithTheUsersProfessional)
{
    FrmCHIS* f = query("TA");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("CONSULTA DE HISTORIAS CLÍNICAS")));
    EXPECT_EQ(f->Comm_bar()->count(), 0);
    EXPECT_TRUE(find<QLineEdit>(f, "Paci_trb")->text().isEmpty());
    // Nobody typed this code: it comes from the link between user and professional made in SetUp.
    EXPECT_EQ(find<QLineEdit>(f, "Prof_trb")->text(), QStringLiteral("CHM"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_prf")->text(), QStringLiteral("MEDICA PROPIA"));
    auto* tabs = find<QTabWidget>(f, "Detalle");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{"&General", "&Libre", "&Parámetros", "&Imágenes", "&Sol. de Estudios", "&Medicación"}));
    // Panels that wait for an action; later tests bring out the first five. isHidden looks at the
    // widget's own state, so it also holds for panels on a tab that is not in front, where
    // isVisible would be false in any case.
    for (const char* hidden : {"Hist_trb", "Fras_frm", "Evol_frm_estr", "Soli_frm_resu", "Estu_trb", "Medi_frm"})
        EXPECT_TRUE(find<QWidget>(f, hidden)->isHidden()) << hidden;
}

TEST_F(Chis, APatientFillsTheFiltersAndEveryTab)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("ANA PEREZ"));
    // The hidden key goes with the name: it holds the patient's database key, not the number
    // typed.
    EXPECT_EQ(find<QLineEdit>(f, "Paci_rgx")->text(), QString::number(patient));
    // Only the diagnoses of his attentions not cancelled, each once, by name.
    EXPECT_EQ(items(find<QComboBox>(f, "Diag_cbx")), (QStringList{"<TODOS>", "ASMA", "BRONQUITIS"}));
    EXPECT_EQ(items(find<QComboBox>(f, "Epis_cbx")), (QStringList{"<TODOS>", "INTERNACION MARZO"}));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Diag_cbx")).text(), QString());

    EXPECT_GT(find<QTableWidget>(f, "Hist_hoj")->rowCount(), 0);
    auto* libre = find<QTreeWidget>(f, "Libr_lvw");
    // The cancelled attention of 1 March is missing, while that of 2 January stays although its
    // diagnosis is cancelled.
    EXPECT_EQ(column(libre, 3), (QStringList{"01/02/2026", "05/01/2026", "02/01/2026"}));
    EXPECT_EQ(column(libre, 4), (QStringList{"OTRO MEDICO", "MEDICA PROPIA", "MEDICA PROPIA"}));
    EXPECT_EQ(column(find<QTreeWidget>(f, "Estu_lvw"), 1), (QStringList{"10/02/2026"}));
    EXPECT_EQ(column(find<QTreeWidget>(f, "Estu_lvw"), 2), (QStringList{"LABORATORIO"}));
    // Newest first again, without the cancelled 00000023.
    EXPECT_EQ(column(find<QTableWidget>(f, "Medi_hoj"), 0), (QStringList{"00000022", "00000021"}));
    // Filling the grid must not leave a row chosen, because the lines and "Ver" on this tab depend
    // on the current row.
    EXPECT_EQ(find<QTableWidget>(f, "Medi_hoj")->currentRow(), -1);
    // The study's image is the newer one and takes the first box, the attention's takes the
    // second, and the third stays without a picture.
    EXPECT_EQ(find<QLabel>(f, "Imag_trb(1)")->property("Tag").toString(), QStringLiteral("10/02/2026"));
    EXPECT_EQ(find<QLabel>(f, "Imag_trb(2)")->property("Tag").toString(), QStringLiteral("05/01/2026"));
    EXPECT_FALSE(find<QLabel>(f, "Imag_trb(2)")->pixmap().isNull());
    EXPECT_TRUE(find<QLabel>(f, "Imag_trb(3)")->pixmap().isNull());

    // A titled parameter holds its children; the tree is the master's, whoever the patient.
    auto* tree = find<QTreeWidget>(f, "Estr_tvw");
    // The two are the title SIGNOS and parameter 0001. Parameter 0002 hangs from the title and
    // must not appear a second time at the top.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("SIGNOS"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("PARAMETRO 0002"));
}

TEST_F(Chis, TheFiltersNarrowTheSummaryAttentionsAndEvolutionOnly)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* libre = find<QTreeWidget>(f, "Libr_lvw");
    auto* grid = find<QTableWidget>(f, "Hist_hoj");
    // The unfiltered row count, kept to check at the end that taking both filters off brings the
    // whole summary back.
    const int summary = grid->rowCount();
    pick(find<QComboBox>(f, "Diag_cbx"), QStringLiteral("ASMA"));
    EXPECT_EQ(column(libre, 3), (QStringList{"05/01/2026"}));
    EXPECT_TRUE(column(grid, 1).contains(QStringLiteral("00000001")));
    EXPECT_FALSE(column(grid, 1).contains(QStringLiteral("00000002")));
    // Prescriptions and studies keep their rows, 2 and 1, under a diagnosis filter.
    EXPECT_EQ(column(find<QTableWidget>(f, "Medi_hoj"), 0).size(), 2);
    EXPECT_EQ(column(find<QTreeWidget>(f, "Estu_lvw"), 0).size(), 1);

    pick(find<QComboBox>(f, "Diag_cbx"), QStringLiteral("BRONQUITIS"));
    pick(find<QComboBox>(f, "Epis_cbx"), QStringLiteral("INTERNACION MARZO"));
    // The BRONQUITIS attention has no episode and the one in the episode has ASMA, so no attention
    // meets both. Were either filter ignored, one row would show.
    EXPECT_TRUE(column(libre, 0).isEmpty()) << "both filters apply together";

    pick(find<QComboBox>(f, "Diag_cbx"), QStringLiteral("<TODOS>"));
    // Taking off the diagnosis leaves the episode in force, so the attention that belongs to it is
    // the one that returns.
    EXPECT_EQ(column(libre, 0), (QStringList{QString::number(first)}));
    pick(find<QComboBox>(f, "Epis_cbx"), QStringLiteral("<TODOS>"));
    EXPECT_EQ(column(libre, 0).size(), 3);
    EXPECT_EQ(grid->rowCount(), summary);

    // Another patient: both filters start again at "<TODOS>", with his own lists.
    pick(find<QComboBox>(f, "Epis_cbx"), QStringLiteral("INTERNACION MARZO"));
    type(f, "Paci_trb", "CH000002");
    key(f, Qt::Key_Tab);
    pump();
    EXPECT_EQ(items(find<QComboBox>(f, "Epis_cbx")), (QStringList{"<TODOS>"}));
    EXPECT_EQ(Text_cbx(find<QComboBox>(f, "Epis_cbx")), QStringLiteral("<TODOS>"));
    // The episode chosen for the previous patient would have emptied this list; his attention of 1
    // April shows that it was dropped.
    EXPECT_EQ(column(libre, 3), (QStringList{"01/04/2026"}));
}

TEST_F(Chis, ANumberOfNoPatientIsToldAndLeavesTheTabsAsTheyWere)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    // The message has to be expected before the key is sent, since leaving the box is what brings
    // it up.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    type(f, "Paci_trb", "CH999999");
    key(f, Qt::Key_Tab);
    pump();
    EXPECT_TRUE(find<QLineEdit>(f, "Nomb_pac")->text().isEmpty());
    // Name and key are cleared while the list below still holds the three attentions of the
    // patient before. A blank name therefore does not mean empty tabs.
    EXPECT_EQ(find<QLineEdit>(f, "Paci_rgx")->text(), QStringLiteral("0"));
    EXPECT_EQ(column(find<QTreeWidget>(f, "Libr_lvw"), 0).size(), 3);
}

TEST_F(Chis, OpenedFromAnotherFormThePatientIsShownAtOnce)
{
    // The call names the form, the box to fill, the value for it and the action to start with.
    Form* f = Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), QStringLiteral("CH000001"),
                       QStringLiteral("Ver"));
    ASSERT_TRUE(f);
    // The form must finish what its opening set going before the patient's data is looked at.
    settle(f);
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pac")->text(), QStringLiteral("ANA PEREZ"));
    EXPECT_EQ(column(find<QTreeWidget>(f, "Libr_lvw"), 0).size(), 3);
    // Leaving the box reads the patient again, with the same history.
    find<QLineEdit>(f, "Paci_trb")->setFocus();
    // With the focus put back in the box, Tab leaves it just as a user would. Still three rows, so
    // the second reading replaces the list and does not add to it.
    key(f, Qt::Key_Tab);
    pump();
    EXPECT_EQ(column(find<QTreeWidget>(f, "Libr_lvw"), 0).size(), 3);
}

// The browser's automatic action is the user's only when his rights hold it: refused, nothing
// of the patient is shown.
TEST_F(Chis, OpenedFromAnotherFormWithoutTheRightShowsNothing)
{
    // The user changes before the form is opened, because the rights that decide on the automatic
    // action are those of whoever is logged in.
    logIn(QStringLiteral("SINDER"), QStringLiteral("6"));
    scriptedUi().expect(QStringLiteral("Usted No Dispone de Dicha Acción !!!"));
    Form* f = Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), QStringLiteral("CH000001"),
                       QStringLiteral("Ver"));
    ASSERT_TRUE(f);
    settle(f);
    // The refusal must really have been shown. The form itself stays open, at rest and without a
    // patient's name.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(f->atRest());
    EXPECT_TRUE(find<QLineEdit>(f, "Nomb_pac")->text().isEmpty());
}

TEST_F(Chis, TheFreeTextShowsAsStoredAndAPhraseNarrowsTheList)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* libre = find<QTreeWidget>(f, "Libr_lvw");
    // The signal is sent by hand for the newest row, the attention of 1 February, whose text has
    // double quotes in it. They must arrive in the box unchanged.
    emit libre->itemClicked(libre->topLevelItem(0), 3);
    EXPECT_EQ(find<QTextEdit>(f, "Libr_trb")->toPlainText(), QStringLiteral("CONTROL \"BIEN\""));

    press(f, "Aten_bar", "Buscar");
    EXPECT_FALSE(find<QWidget>(f, "Fras_frm")->isHidden());
    // Lower case on purpose: the stored text is "TOS SECA", so the search has to ignore case.
    find<QLineEdit>(f, "Fras_trb")->setText(QStringLiteral("tos"));
    find<QPushButton>(f, "Fras_acc(0)")->click();
    pump();
    EXPECT_TRUE(find<QWidget>(f, "Fras_frm")->isHidden());
    EXPECT_EQ(column(libre, 0), (QStringList{QString::number(first)}));
    EXPECT_TRUE(find<QLineEdit>(f, "Fras_trb")->text().isEmpty());
    // A percent sign is a letter of the phrase, not a wildcard.
    find<QLineEdit>(f, "Fras_trb")->setText(QStringLiteral("%"));
    // Taken as a wildcard the sign would match all three texts. None of them contains one, so the
    // right answer is an empty list.
    find<QPushButton>(f, "Fras_acc(0)")->click();
    pump();
    EXPECT_TRUE(column(libre, 0).isEmpty());
    // F5 lists them all again.
    key(f, Qt::Key_F5);
    // Reloading drops the phrase as well: the full list is back without opening the search panel
    // again.
    EXPECT_EQ(column(libre, 0).size(), 3);
}

TEST_F(Chis, TheEvolutionListsAParametersValuesNewestFirstUnderTheFilters)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* tree = find<QTreeWidget>(f, "Estr_tvw");
    auto* evolution = find<QTreeWidget>(f, "Evol_lvw_estr");
    // Both steps are needed to act like a click: emitting the signal does not move the current
    // item.
    tree->setCurrentItem(tree->topLevelItem(1));
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    EXPECT_FALSE(find<QWidget>(f, "Evol_frm_estr")->isHidden());
    EXPECT_EQ(column(evolution, 1), (QStringList{"01/02/2026", "05/01/2026"}));
    // The values are in the same order as the dates above, and the stored 37.5 is written with a
    // decimal comma.
    EXPECT_EQ(column(evolution, 2), (QStringList{"38", "37,5"}));
    EXPECT_EQ(column(evolution, 3), (QStringList{"OTRO MEDICO", "MEDICA PROPIA"}));

    // The options by their names, alphabetically, each followed by ", ".
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* options = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(options);
    emit tree->itemClicked(options, 0);
    // One attention has this parameter, so there is one row, and its two codes are shown as names.
    // The separator also follows the last name, so the text ends in a comma and a space.
    EXPECT_EQ(column(evolution, 2), (QStringList{"ARDOR, ZUMBIDO, "}));

    // The parameter is taken from the tree and clicked again once the filter has changed. Just the
    // attention of 1 February has BRONQUITIS, which leaves its value, 38.
    pick(find<QComboBox>(f, "Diag_cbx"), QStringLiteral("BRONQUITIS"));
    tree->setCurrentItem(tree->topLevelItem(1));
    emit tree->itemClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(column(evolution, 2), (QStringList{"38"}));
}

TEST_F(Chis, AnImageClickedIsEnlargedWithItsDate)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    // Box 2 holds the attention's image, so its date, 5 January, has to appear in the title.
    QTest::mouseClick(find<QLabel>(f, "Imag_trb(2)"), Qt::LeftButton);
    EXPECT_EQ(find<QGroupBox>(f, "Imag_frm_ampl")->title(), QStringLiteral("Ampliación (05/01/2026)"));
    EXPECT_FALSE(find<QLabel>(f, "Imag_trb_ampl")->pixmap().isNull());
    // No image fills box 5. Clicking it must clear the enlarged picture and the date, not leave
    // those of the click before.
    QTest::mouseClick(find<QLabel>(f, "Imag_trb(5)"), Qt::LeftButton);
    EXPECT_EQ(find<QGroupBox>(f, "Imag_frm_ampl")->title(), QStringLiteral("Ampliación ()"));
    EXPECT_TRUE(find<QLabel>(f, "Imag_trb_ampl")->pixmap().isNull());
}

TEST_F(Chis, AStudysPracticesAndTheResultsComparedByProtocol)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* requests = find<QTreeWidget>(f, "Estu_lvw");
    emit requests->itemClicked(requests->topLevelItem(0), 1);
    auto* lines = find<QTreeWidget>(f, "Estu_lvw_deta");
    // The lines come in sequence order, and the code missing from the master is shown all the
    // same.
    EXPECT_EQ(column(lines, 2), (QStringList{"CH0001", "CH9999"}));
    EXPECT_EQ(column(lines, 3), (QStringList{"HEMOGRAMA URGENTE", "LIBRE"}));
    EXPECT_EQ(column(lines, 4), (QStringList{"NORMAL SIN OBS", ""}));

    auto* soli = find<QTabBar>(f, "Soli_tab");
    // The second tab swaps one panel for the other, so both are checked.
    soli->setCurrentIndex(1);
    EXPECT_FALSE(find<QWidget>(f, "Soli_frm_resu")->isHidden());
    EXPECT_TRUE(find<QWidget>(f, "Soli_frm_glob")->isHidden());
    auto* compared = find<QTreeWidget>(f, "Estu_lvw_Resu");
    // The practice is a row of its own and its parameters follow, indented by three spaces, in the
    // master's display order. The parameter inserted without a result, number 3, gets no row.
    EXPECT_EQ(column(compared, 1), (QStringList{"HEMOGRAMA", "   GLOBULOS ROJOS", "   HEMATOCRITO"}));
    // Two fixed columns and one for each protocol, 2 + 2 = 4. The protocols run from the oldest to
    // the newest, the opposite of the lists on the other tabs.
    ASSERT_EQ(compared->columnCount(), 4);
    EXPECT_EQ(compared->headerItem()->text(2), QStringLiteral("12/02"));
    EXPECT_EQ(compared->headerItem()->text(3), QStringLiteral("12/03"));
    // The practice row has no value of its own. In the next column GLOBULOS ROJOS is blank, since
    // the March protocol did not measure it.
    EXPECT_EQ(column(compared, 2), (QStringList{"", "4.5", "40"}));
    EXPECT_EQ(column(compared, 3), (QStringList{"", "", "42"}));

    // Row 2 is HEMATOCRITO. "Ver" works on the current row and writes its name without the indent,
    // then one line for each protocol.
    compared->setCurrentItem(compared->topLevelItem(2));
    press(f, "Resu_bar", "Ver");
    auto* summary = find<QTextEdit>(f, "Estu_trb");
    EXPECT_FALSE(summary->isHidden());
    EXPECT_EQ(summary->toPlainText(), QStringLiteral("HEMATOCRITO\n12/02 : 40\n12/03 : 42"));

    auto* studies = f->findChild<ChisStudies*>();
    ASSERT_TRUE(studies);
    press(f, "Resu_bar", "AnchoAmp");
    press(f, "Resu_bar", "AnchoAmp");
    // Two widenings leave the column at 650 * 1.5625 = 1015.625, and one narrowing brings it to
    // 650. The check moves from column 2 to column 3 because the width applies to the protocol
    // columns together.
    EXPECT_DOUBLE_EQ(studies->protocolTwips(2), 650 * 1.5625);
    press(f, "Resu_bar", "AnchoRed");
    EXPECT_DOUBLE_EQ(studies->protocolTwips(3), 650);
}

TEST_F(Chis, APrescriptionsLinesFollowTheCurrentRowAndASearchNarrowsByMedicine)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* list = find<QTableWidget>(f, "Medi_hoj");
    auto* lines = find<QTableWidget>(f, "Medi_hoj_deta");
    EXPECT_EQ(lines->rowCount(), 0);
    // No prescription chosen yet: "Ver" opens nothing.
    const int before = int(frame->forms().size());
    press(f, "Medi_bar", "Ver");
    EXPECT_EQ(int(frame->forms().size()), before);

    // Row 1 is the older prescription, 00000021. Its line takes name and presentation from the
    // master and adds its own text, with the leading space, to the name.
    list->setCurrentCell(1, 1);
    EXPECT_EQ(column(lines, 2), (QStringList{"AMOXICILINA CADA 8 HS"}));
    EXPECT_EQ(column(lines, 3), (QStringList{"COMP. 500"}));
    EXPECT_EQ(column(lines, 4), (QStringList{"1 COMP"}));
    // Moving to row 0 replaces the lines. This medicine is in no master, so its text serves as the
    // name and the presentation is blank.
    list->setCurrentCell(0, 1);
    EXPECT_EQ(column(lines, 2), (QStringList{"JARABE"}));
    EXPECT_EQ(column(lines, 3), (QStringList{""}));

    press(f, "Medi_bar", "Buscar");
    find<QLineEdit>(f, "Medi_trb")->setText(QStringLiteral("amoxi"));
    // Button 0 runs the search. "amoxi" is found in the medicine's master name and in lower case,
    // as the prescription's own text does not mention it.
    find<QPushButton>(f, "Medi_acc(0)")->click();
    pump();
    EXPECT_EQ(column(list, 0), (QStringList{"00000021"}));
    press(f, "Medi_bar", "Buscar");
    find<QLineEdit>(f, "Medi_trb")->setText(QStringLiteral("JARABE"));
    // Button 1 closes the panel: the word typed is thrown away and the list still shows the
    // earlier search.
    find<QPushButton>(f, "Medi_acc(1)")->click();
    pump();
    EXPECT_EQ(column(list, 0), (QStringList{"00000021"})) << "Cerrar does not reload";
    EXPECT_TRUE(find<QLineEdit>(f, "Medi_trb")->text().isEmpty());
}

TEST_F(Chis, EventsOpenReadOnlyInTheirOwnForms)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    auto* grid = find<QTableWidget>(f, "Hist_hoj");
    // The row is looked for by letter and number, since its position depends on the other events
    // of the patient.
    int row = -1;
    for (int r = 0; r < grid->rowCount() && row < 0; ++r)
        if (cellText(grid, r, 0) == QLatin1String("A") && cellText(grid, r, 1) == QLatin1String("00000001"))
            row = r;
    ASSERT_GE(row, 0);
    grid->setCurrentCell(row, 3);
    // Ctrl+V on the "General" tab is the bar's "Ver".
    grid->setFocus();
    key(f, Qt::Key_V, Qt::ControlModifier);
    // One form opened, in the event's own class. Below, its number and the action "Ver" show that
    // it is the right attention, open for reading.
    ASSERT_EQ(openedAfter(f), (QStringList{"FrmATEN"}));
    Form* aten = frame->forms().constLast();
    EXPECT_EQ(find<QLineEdit>(aten, "Aten_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(aten->action(), QStringLiteral("Ver"));

    // The heading row opens nothing.
    grid->setCurrentCell(0, 3);
    press(f, "Hist_bar", "Ver");
    // Still the one form from before, so the heading row is not taken for an event.
    EXPECT_EQ(openedAfter(f).size(), 1);

    // The attention of the free-text list, by its number.
    auto* libre = find<QTreeWidget>(f, "Libr_lvw");
    // The newest attention, 00000002. It opens in a second FrmATEN beside the first, and the last
    // form in the list is the new one.
    libre->setCurrentItem(libre->topLevelItem(0));
    press(f, "Aten_bar", "Ver");
    ASSERT_EQ(openedAfter(f), (QStringList{"FrmATEN", "FrmATEN"}));
    EXPECT_EQ(find<QLineEdit>(frame->forms().constLast(), "Aten_trb")->text(), QStringLiteral("00000002"));
}

TEST_F(Chis, TheBarsAnswerAnEmptyListWithHojaVacia)
{
    // This patient has one attention and no prescriptions or protocols, so three of the lists are
    // nearly bare from the start.
    FrmCHIS* f = browse(QStringLiteral("CH000002"));
    ASSERT_TRUE(f);
    Elim_sql("delete from [ATENCION_DETA]");
    // The text rows were deleted behind the form's back. F5 reads again and leaves the free-text
    // list empty.
    key(f, Qt::Key_F5);
    for (const auto& [bar, word] :
         {std::pair{"Aten_bar", "Buscar"}, {"Aten_bar", "Imprimir"}, {"Medi_bar", "Ver"}, {"Resu_bar", "AnchoAmp"}}) {
        // Expected anew for each button, so every press has to bring up its own message.
        scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
        press(f, bar, word);
        EXPECT_TRUE(scriptedUi().allShown()) << bar << " " << word;
    }
    // A refused search must not open its panel, and a refused print must leave no row in the log
    // of outputs.
    EXPECT_TRUE(find<QWidget>(f, "Fras_frm")->isHidden());
    EXPECT_EQ(Rspt_sql("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

TEST_F(Chis, TheSummaryGoesToItsTemplateAndAnOutputGivenUpIsStillLogged)
{
    FrmCHIS* f = browse();
    ASSERT_TRUE(f);
    // Kept to check that the title is the same again once the output is done.
    const QString caption = f->windowTitle();
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Hist_bar", "Guardar"); }, templates.filePath(QStringLiteral("historia.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(3, 2).text(), QStringLiteral("ANA PEREZ"));
    auto* grid = find<QTableWidget>(f, "Hist_hoj");
    // The grid starts on row 5 of the sheet, so n rows end on row 4 + n. The last one is compared
    // to catch a row lost or shifted.
    const int last = 4 + grid->rowCount();
    // Column 4 of the grid lands in column 3 of the sheet. Carriage returns are taken out of the
    // expected text because the sheet holds it without them.
    EXPECT_EQ(s->value(last, 3).text(), cellText(grid, grid->rowCount() - 1, 4).remove(QLatin1Char('\r')));
    // The table is closed by a thin line under its last row, wherever that falls.
    EXPECT_EQ(s->format(last, 2).border.bottom, workbook::Line::Thin);
    EXPECT_EQ(f->windowTitle(), caption);
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));

    // The attentions' bar sends the whole history, whatever the filters, to its own template.
    deliver("FrmCHIS");
    // A filter that would keep just the attention of 1 February, so any other attention in the
    // file proves that the filter was not applied.
    pick(find<QComboBox>(f, "Diag_cbx"), QStringLiteral("BRONQUITIS"));
    const QString file = templates.filePath(QStringLiteral("completa.xlsx"));
    inicio().Exce_par = true;
    // The answer to the file question is scripted before the button is pressed, and the test then
    // loads the workbook from that same path.
    scriptedSeams().expect(QStringLiteral("save"), file);
    press(f, "Aten_bar", "Guardar");
    workbook::Workbook whole;
    ASSERT_TRUE(whole.load(file)) << whole.error().toStdString();
    ASSERT_EQ(whole.sheetCount(), 2);
    EXPECT_EQ(whole.sheet(2)->value(1, 1).text(), QStringLiteral("CH000001"));
    // The text of 2 January, which the filter excludes. This sheet runs from oldest to newest,
    // unlike the list on the screen.
    EXPECT_EQ(whole.sheet(1)->value(10, 2).text(), QStringLiteral("OTRO DIAG")) << "the oldest attention first";

    // The printer given up on the prescriptions' bar: logged, nothing produced.
    scriptedSeams().expect(QStringLiteral("printer"), QString());
    press(f, "Medi_bar", "Imprimir");
    // The row is written although no printer was chosen, so the log counts outputs asked for, not
    // pages produced.
    EXPECT_EQ(Rspt_sql("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Imprimir'"), QStringLiteral("1"));

    // "Word" shows the document and leaves the grid's actions to the keys.
    press(f, "Hist_bar", "Word");
    EXPECT_FALSE(find<QWidget>(f, "Hist_trb")->isHidden());
    // "Ver" acts on the grid's current row, so it is disabled while the document covers the grid.
    // The button's hint changes to offer the way back.
    EXPECT_FALSE(find<QToolBar>(f, "Hist_bar")->findChild<QAction*>(QStringLiteral("Ver"))->isEnabled());
    EXPECT_EQ(find<QToolBar>(f, "Hist_bar")->findChild<QAction*>(QStringLiteral("Word"))->toolTip(),
              QStringLiteral("Ver en Formato Excel"));
}

} // namespace
} // namespace velmor::test
