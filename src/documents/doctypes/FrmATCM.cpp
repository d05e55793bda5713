/*
 * Builds the form for areas of document types and keeps each area in three tables: its main row
 * (prin), its row of flags (obje) and one AREATCOM_INFO row per report offered. The constructor
 * makes the check boxes from the tables of words, components and line fields; words_ holds the
 * boxes by word and is shared by reading and saving. Reading a code runs Atcm_lee with the joined
 * row, or with null for a new area, which gets default flags. Grab_frm saves in a fixed order:
 * main row, word lists, flags, reports.
 */
#include "documents/doctypes/FrmATCM.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/doctypes/logic/docareas.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace velmor {

using namespace docareas;

namespace {

const QString Kind = QStringLiteral("Área de Tipo de Comprobante");

// The captions carry accents in UTF-8; read as Latin-1, an accented letter would turn into two
// characters.
QString caption(const char* text) { return QString::fromUtf8(text); }

} // namespace

FrmATCM::FrmATCM() : Form(QStringLiteral("FrmATCM"), QStringLiteral("ÁREAS DE TIPOS DE COMPROBANTES"))
{
    Arma_bar({Act::ABM});
    Atcm_trb =
        prin.key(addCode(QStringLiteral("Atcm_frm"), QStringLiteral("Atcm_trb")), QStringLiteral("atcm_atc"), Kind);
    setLookup(Atcm_trb, [this] { Busq_abr(QStringLiteral("ATCM"), Atcm_trb, QString()); });

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_atc"), {0, 0, 1, 2}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(prin, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_atc"), {0, 2});
    Tent_cbx = grid.field<QComboBox>(prin, QStringLiteral("Tent_cbx"), QStringLiteral("Tipo de Entidad por Omisión"),
                                     QStringLiteral("tent_atc_habi"), {1, 0});
    Tcom_cbx =
        grid.field<QComboBox>(prin, QStringLiteral("Tcom_cbx"), QStringLiteral("Tipo de Comprobante por Omisión"),
                              QStringLiteral("tcom_rgt_habi"), {1, 1});
    // Found by object name, so this must stay after the field whose frame it is. The pointer is
    // kept to hide that frame when Dcfi_trb is ticked.
    Tcom_frm = findChild<QGroupBox*>(QStringLiteral("Tcom_frm"));
    QGroupBox* dcfi = grid.frame(QStringLiteral("Dcfi_frm"), QStringLiteral("Comp. x Omisión"), 1, 2);
    Dcfi_trb = prin.bind(Row_add<QCheckBox>(dcfi, QStringLiteral("Dcfi_trb"), QStringLiteral("Según S.F. al IVA")),
                         QStringLiteral("dcfi_atc"));

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 3);
    QWidget* detalles = Page_add(Detalle, QStringLiteral("Deta_tab"), QStringLiteral("Detalles"));
    Grid lists(detalles);
    Clav_frm = lists.frame(QStringLiteral("Clav_frm"), QStringLiteral("Comp. de Clave Interna"), 0, 0);
    QGroupBox* pant = lists.frame(QStringLiteral("Pant_frm"), QStringLiteral("Solapas Exhibidas"), 0, 1);
    QGroupBox* acci = lists.frame(QStringLiteral("Acci_frm"), QStringLiteral("Acc. Adm."), 0, 2, 2, 1);
    QGroupBox* comp = lists.frame(QStringLiteral("Comp_frm"), QStringLiteral("Compon. Exhibidos"), 0, 3, 2, 1);
    Comp_frm_impo = lists.frame(QStringLiteral("Comp_frm_impo"), QStringLiteral("Comp. Imp. Exhibidos"), 1, 0, 1, 2);
    // Three lists share the one map, so a word must not appear in two of them: the second box
    // would replace the first. The key includes the word's trailing comma, as in "ABRIR,", and the
    // look-ups further down must write it the same way.
    for (const auto& [frame, list] : {std::pair{Clav_frm, &keyWords()}, {pant, &tabWords()}, {acci, &actionWords()}})
        for (const Word& w : *list)
            words_.insert(QLatin1String(w.word), addCheck(frame, QLatin1String(w.box), caption(w.caption)));
    for (const Component& c : components()) {
        QCheckBox* box = obje.bind(addCheck(comp, QLatin1String(c.box), caption(c.caption)), QLatin1String(c.column));
        // The amounts box is recognised by its column. Should that column leave the components,
        // Impo_trb would not be set here and the connection below would have no box to follow.
        if (QLatin1String(c.column) == QLatin1String("impo_ato_visi"))
            Impo_trb = box;
    }
    // Shown with the amounts; neither read nor stored, as no screen reads them.
    static constexpr std::pair<const char*, const char*> amounts[] = {
        {"Impu_trb", "Impuestos"}, {"Desc_trb", "Descuentos"}, {"Brut_trb", "Bruto"}, {"Tota_trb", "Total"}};
    for (const auto& [box, label] : amounts)
        Row_add<QCheckBox>(Comp_frm_impo, QLatin1String(box), QLatin1String(label));

    // The article-line fields: four flags each, bound in the order they are written.
    QWidget* articulos = Page_add(Detalle, QStringLiteral("Arti_tab"), QStringLiteral("Artículos"));
    Grid fields(articulos);
    int at = 0;
    // Box names must match those Atcm_lee builds to find them again. The field "ubic" is the
    // special case: its frame and its visible flag are written "Ubic", the other three flags
    // "ubic", so Arti_trb_Ubic_visi stands beside Arti_trb_ubic_modi. The column name keeps the
    // lower case throughout, as in arti_ato_ubic_visi.
    for (const LineField& f : lineFields()) {
        const QString field = QLatin1String(f.field);
        const QString part = field == u"ubic" ? QStringLiteral("Ubic") : field;
        // Three frames to a row: the fifth field, at 4, goes to row 1, column 1.
        QGroupBox* frame = fields.frame(QStringLiteral("Arti_frm_") + part, caption(f.caption), at / 3, at % 3);
        ++at;
        for (const auto& [flag, label] : {std::pair{"visi", "Visible"},
                                          {"modi", "Modificable"},
                                          {"obli", "Obligatorio"},
                                          {"foco", "Focalizable"}}) {
            const QString name = QStringLiteral("Arti_trb_")
                                 + (QLatin1String(flag) == QLatin1String("visi") ? part : field) + QLatin1Char('_')
                                 + QLatin1String(flag);
            obje.bind(addCheck(frame, name, QLatin1String(label)),
                      QStringLiteral("arti_ato_%1_%2").arg(field, QLatin1String(flag)));
        }
    }

    QWidget* adicionales = Page_add(Detalle, QStringLiteral("Adic_tab"), QStringLiteral("Adicionales"));
    QGroupBox* info = Fram_new(adicionales, QStringLiteral("Info_frm"), QStringLiteral("Informes Relacionados"));
    adicionales->layout()->addWidget(info);
    new QVBoxLayout(info);
    Info_lvw = Ctrl_new<QTreeWidget>(info, QStringLiteral("Info_lvw"));
    Cols_lvw(Info_lvw, QStringLiteral("       |<Informe") + QString(48, QLatin1Char(' ')));

    // Entity types do not depend on the area, so they are loaded once; the document types do, and
    // Atcm_lee reloads them for each code.
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"), QStringLiteral("<NINGUNO>"));
    // Only the highest access level changes whether documents of the area may be opened again.
    words_.value(QStringLiteral("ABRIR,"))->setEnabled(par().Acce_par == u"9");

    // A ticked Dcfi_trb takes the place of a fixed default type, so the frame to choose one goes
    // away.
    connect(Dcfi_trb, &QCheckBox::toggled, this, [this](bool on) { Tcom_frm->setVisible(!on); });
    connect(Impo_trb, &QCheckBox::toggled, this, [this](bool on) { Comp_frm_impo->setVisible(on); });
    // toggled is emitted on a change alone. The amounts box starts unticked and sends nothing, so
    // the frame has to be hidden by hand.
    Comp_frm_impo->setVisible(false);

    // The area's flags are its row of AREATCOM_OBJE, joined by the code.
    prin.rule(QStringLiteral("[AREATCOM_PRIN].atcm_atc,[AREATCOM_OBJE].atcm_ato,[AREATCOM_INFO].atcm_ati,"),
              QStringLiteral("[TIPOCOMP_PRIN].atcm_tcm,"));
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    // Main row and flags arrive as one record, from which prin and obje each read their own
    // columns. With the inner join, an area that lacks its flags' row is not found.
    read.sql = [](const QString& code) {
        return QStringLiteral("select [AREATCOM_PRIN].*, [AREATCOM_OBJE].* from [AREATCOM_PRIN] "
                              "inner join [AREATCOM_OBJE] on [AREATCOM_OBJE].atcm_ato=[AREATCOM_PRIN].atcm_atc "
                              "where [AREATCOM_PRIN].atcm_atc=")
               + Lite_nrm(code);
    };
    // The row is null when the code has no area yet; Atcm_lee must cope with both cases.
    read.fill = [this](const Recordset* row) { Atcm_lee(row); };
    setCodeRead(read);
    Tabi_ord({Atcm_trb, Nomb_trb, Tent_cbx, Dcfi_trb, Tcom_cbx, Obse_trb, words_.value(QStringLiteral("NUEVO,")),
              words_.value(QStringLiteral("TIP,")), words_.value(QStringLiteral("ART,")),
              findChild<QCheckBox*>(QStringLiteral("List_trb"))});
    resize(900, 600);
}

void FrmATCM::Atcm_lee(const Recordset* row)
{
    // Taken from the box and not from the row, which is null for a new area. It is already a
    // literal, ready to be joined to the statements below.
    const QString code = Lite_nrm(Atcm_trb->text());
    // Once a document of one of the area's types exists, its key parts stay as they are.
    Clav_frm->setEnabled(
        Rspt_sql(QStringLiteral("select count([COMPROBA_PRIN].comp_rgt) from [COMPROBA_PRIN] inner join "
                                "[TIPOCOMP_PRIN] on [TIPOCOMP_PRIN].tcom_rgt=[COMPROBA_PRIN].tcom_rgt "
                                "where [TIPOCOMP_PRIN].atcm_tcm=")
                 + code)
            .toInt()
        == 0);

    // Every integrated report, ticked when the area offers it (its own row sorts right after it).
    Info_lvw->clear();
    // A report comes once with orden 0, and again with orden 1 when the area offers it. With
    // reports A and B and just B offered, the rows are A0, B0, B1. Both halves carry the same
    // conditions on the report, so a 1 does not come without its 0 before it.
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select [INFORMES_PRIN].info_inf, [INFORMES_PRIN].nomb_inf, 0 as orden, '' as info_ati "
                     "from [INFORMES_PRIN] where [INFORMES_PRIN].acce_inf=1 and [INFORMES_PRIN].anul is Null "
                     "union all "
                     "select [INFORMES_PRIN].info_inf, [INFORMES_PRIN].nomb_inf, 1 as orden, [AREATCOM_INFO].info_ati "
                     "from [AREATCOM_INFO] inner join [INFORMES_PRIN] on "
                     "[INFORMES_PRIN].info_inf=[AREATCOM_INFO].info_ati "
                     "where [INFORMES_PRIN].acce_inf=1 and [INFORMES_PRIN].anul is Null and "
                     "[AREATCOM_INFO].atcm_ati=%1 "
                     "order by nomb_inf, info_inf, orden")
                     .arg(code));
    QTreeWidgetItem* last = nullptr;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(2).toInt() == 0) {
            last = Agre_lvw(Info_lvw, {rs.text(0), rs.text(1)});
            // Setting the state is also what makes the tree show a check box for the item; without
            // it there would be nothing to tick.
            last->setCheckState(0, Qt::Unchecked);
        } else if (last) {
            // Ticks the item added by the previous row, which is why the order by must end in
            // orden.
            last->setCheckState(0, Qt::Checked);
        }
    }

    // The default type is one of the area's active types.
    Llen_mae(Tcom_cbx, QStringLiteral("TIPOCOMP_PRIN"), QStringLiteral("<NINGUNO>"), true,
             QStringLiteral("atcm_tcm = ") + code);
    // The combo has to be filled before this: the stored default type can be selected just among
    // entries already loaded.
    prin.read(row);
    obje.read(row);
    for (const auto& [column, list] :
         {std::pair{"acci_atc", &actionWords()}, {"clav_atc", &keyWords()}, {"pant_atc", &tabWords()}}) {
        // With no row, or an empty column, no word is found and the boxes are unticked, which also
        // clears what the previous area left.
        const QString stored = row ? row->text(QLatin1String(column)) : QString();
        for (const Word& w : *list)
            words_.value(QLatin1String(w.word))->setChecked(Word_has(stored, QLatin1String(w.word)));
    }
    // Defaults for a new area come after obje.read, so that the reading of the null row does not
    // undo them.
    if (!row)
        for (const LineField& f : lineFields()) {
            const QString field = QLatin1String(f.field);
            const QString part = field == u"ubic" ? QStringLiteral("Ubic") : field;
            // Paired by index with lineFlags(), so both must keep the order visi, foco, modi,
            // obli. It differs from the order in which the constructor creates the boxes, which
            // does no harm because each box is found by name.
            const int values[] = {f.visi, f.foco, f.modi, f.obli};
            for (int i = 0; i < 4; ++i) {
                const QString& flag = lineFlags()[i];
                const QString name =
                    QStringLiteral("Arti_trb_") + (flag == u"visi" ? part : field) + QLatin1Char('_') + flag;
                // The result is used without a test: a name that differs from the constructor's
                // would crash here.
                findChild<QCheckBox*>(name)->setChecked(values[i] != 0);
            }
        }
}

QString FrmATCM::listOf(const char* which) const
{
    // "clav" and "pant" pick their lists; any other text means the actions.
    const QList<Word>& list = qstrcmp(which, "clav") == 0   ? keyWords()
                              : qstrcmp(which, "pant") == 0 ? tabWords()
                                                            : actionWords();
    // The set has no order of its own, so the order of the stored words can come just from the
    // list passed with it.
    QSet<QString> ticked;
    for (const Word& w : list)
        if (words_.value(QLatin1String(w.word))->isChecked())
            ticked.insert(QLatin1String(w.word));
    const QString words = Word_lst(list, ticked);
    // With nothing ticked the bare word Null goes into the statement, unquoted, and the column is
    // emptied.
    return words.isEmpty() ? QStringLiteral("Null") : Lite_txt(words);
}

// False at any step stops the save, and nothing here undoes the statements already run.
bool FrmATCM::Grab_frm(const QString& action)
{
    if (!Grab_rec(prin, action))
        return false;
    // Just creating and editing write the lists, flags and reports; for any other action the main
    // record is all that is handled here.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString code = Lite_nrm(Atcm_trb->text());
    // The word boxes are not bound to prin, so their three columns are written apart. It has to
    // follow Grab_rec, since a new area has no row to update before that.
    if (!Grab_sql(QStringLiteral("update [AREATCOM_PRIN] set clav_atc=%1, pant_atc=%2, acci_atc=%3 "
                                 "where [AREATCOM_PRIN].atcm_atc=%4")
                      .arg(listOf("clav"), listOf("pant"), listOf("acci"), code)))
        return false;
    // The insert trigger made the flags' row of a new area.
    if (!Grab_rec(obje, Act::Abrir, QStringLiteral(" where [AREATCOM_OBJE].atcm_ato=") + code))
        return false;
    // The reports are replaced as a whole: deleting first lets an unticked report go and keeps a
    // ticked one from being inserted twice. A report that the list did not show is not inserted
    // again.
    if (!Elim_sql(QStringLiteral("delete from [AREATCOM_INFO] where [AREATCOM_INFO].atcm_ati=") + code))
        return false;
    for (int i = 0; i < Info_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Info_lvw->topLevelItem(i);
        // Column 0 holds the report's code as well as its check box, so its text is what gets
        // stored.
        if (item->checkState(0) == Qt::Checked
            && !Grab_sql(QStringLiteral("insert into [AREATCOM_INFO] (atcm_ati, info_ati) values (%1,%2)")
                             .arg(code, Lite_txt(item->text(0)))))
            return false;
    }
    return true;
}

} // namespace velmor
