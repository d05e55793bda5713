/*
 * Lets the user tick the types a document type relates to, edit each relation's attributes and
 * store the ticked rows in TIPOCOMP_RELA. The row texts are the working copy: load() fills them
 * from the database, clicked() copies them into the editors, write() copies one edited control
 * back to the current row, and save() reads nothing but the rows. Two flags stop these copies from
 * feeding back: filling_ while the list is built and showing_ while the editors are set. Columns,
 * sub-items and editors are matched by number alone, so they have to change together.
 */
#include "documents/doctypes/doctyperelations.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The stored columns in the order of the row's sub-items 2 to 18.
const QStringList Columns{"obli_tcr",      "requ_tcr_auto", "pend_tcr_arti", "pend_tcr_infl", "pega_tcr",
                          "ecmp_rgt_rela", "rest_tcr",      "punt_tcr",      "tras_tcr_cant", "tras_tcr_prec",
                          "enti_tcr",      "eart_rgt",      "inhi_tcr_exis", "agre_tcr_rela", "ecmp_rgt_fina",
                          "orde_tcr",      "tras_tcr_valo"};
// Columns[i] sits in sub-item First + i: eart_rgt, at index 11, lands in 13 (Earr), and orde_tcr,
// at index 15, in 17. A column inserted midway shifts every later number in Sub, in the
// constructor and in save().
constexpr int First = 2;
enum Sub { Obli = 2, Auto = 3, Pend = 4, Infl = 5, Pega = 6, EstaInic = 7, Rest = 8, EstaFina = 16, Earr = 13 };

} // namespace

RelationEditor::RelationEditor(QGroupBox* frame, QObject* parent) : QObject(parent)
{
    new QVBoxLayout(frame);
    list_ = Ctrl_new<QTreeWidget>(frame, QStringLiteral("Comp_lvw"));
    Cols_lvw(list_,
             QStringLiteral("       |<Nombre                                               |Req.|Aut.|Pnd.|Infl.|"
                            "Pega|Esta|Rest|Punt.|Cant.|Prec.|Ent.|Ear.|Exis.|Agre|Efin|Ord.|Val."));
    atri_ = Fram_add(frame, QStringLiteral("Comp_frm_atri"), QStringLiteral("Atributos de la Relación"), Lay::None);
    Grid grid(atri_);
    QGroupBox* marks = grid.frame(QStringLiteral("Comp_frm_marc"), QString(), 0, 0, 2, 1);
    // Qt emits clicked for the user's clicks but not for setChecked(), so showing a row in the
    // editors does not write it back.
    const auto check = [&](QGroupBox* in, const char* name, const char* caption, int sub) {
        auto* box = Row_add<QCheckBox>(in, QLatin1String(name), QString::fromUtf8(caption));
        editors_.append({sub, box});
        connect(box, &QCheckBox::clicked, this, [this, box] { write(box); });
    };
    check(marks, "Comp_trb_obli", "Obligatorio", Obli);
    check(marks, "Comp_trb_auto", "Autorizado", Auto);
    check(marks, "Comp_trb_pega", "Participa en Pegados", Pega);
    check(marks, "Comp_trb_orde", "Traslada Ordenamiento Original", 17);
    check(marks, "Comp_trb_punt", "Limita por Emisión", 9);
    check(marks, "Comp_trb_enti", "Limita por Entidad", 12);
    auto* rest = grid.field<QLineEdit>(QStringLiteral("Comp_trb_rest"), QStringLiteral("Restricciones"), {0, 1});
    rest->parentWidget()->setObjectName(QStringLiteral("Comp_frm_rela"));
    Narr_box(rest, 20);
    keepCase(rest);
    editors_.append({Rest, rest});
    // The text reaches the row when editing ends, on Return or when the focus leaves, not at each
    // key.
    connect(rest, &QLineEdit::editingFinished, this, [this, rest] { write(rest); });
    const auto combo = [&](const char* name, const char* frame, const char* caption, int sub, Cell at) {
        auto* c = grid.field<QComboBox>(QLatin1String(name), QString::fromUtf8(caption), at);
        c->parentWidget()->setObjectName(QLatin1String(frame));
        editors_.append({sub, c});
        connect(c, &QComboBox::activated, this, [this, c] { write(c); });
        return c;
    };
    Llen_mae(combo("Ecmr_cbx_inic", "Ecmp_frm_inic", "Est. Inicial", EstaInic, {1, 1}), QStringLiteral("ESTACOMP_PRIN"),
             QStringLiteral("<TODOS>"), true);
    Llen_mae(combo("Ecmr_cbx_fina", "Ecmp_frm_fina", "Est. Final", EstaFina, {2, 1}), QStringLiteral("ESTACOMP_PRIN"),
             QStringLiteral("<NINGUNO>"), true);
    Llen_mae(combo("Earr_cbx", "Eart_frm_rela", "Est. Adm. (Artic.)", Earr, {3, 1}), QStringLiteral("ESTAARTI_PRIN"),
             QStringLiteral("<TODOS>"), true);
    QGroupBox* tras = grid.frame(QStringLiteral("Comp_frm_tras"), QStringLiteral("Atributos Trasladados"), 2, 0, 2, 1);
    check(tras, "Comp_trb_trvl", "Valores", 18);
    check(tras, "Comp_trb_trcn", "Cantidades", 10);
    check(tras, "Comp_trb_trpr", "Precios", 11);
    check(tras, "Comp_trb_pend", "Analiza Pendientes", Pend);
    check(tras, "Comp_trb_exis", "Inhibe Existencias", 14);
    check(tras, "Comp_trb_agre", "Agrega en Cmp. Relacionado", 15);
    infl_ =
        grid.put(new OptionGroup(atri_, QStringLiteral("Comp_frm_pend"), QStringLiteral("Influencia"),
                                 {{"Comp_trb_pend_infl(2)", "Suma", "1"}, {"Comp_trb_pend_infl(0)", "Resta", "-1"}}),
                 4, 0);
    infl_->setObjectName(QStringLiteral("Comp_frm_pend"));
    editors_.append({Infl, infl_});
    for (QRadioButton* r : infl_->buttons())
        connect(r, &QRadioButton::clicked, this, [this] { write(infl_); });
    atri_->setVisible(false);

    // itemChanged comes for any change to a row, including the texts set by write(). The last
    // check state handled is kept under UserRole + 40, and only a difference from it counts as a
    // tick. It is updated before checked() runs, so the nested signal raised by setData() finds
    // both equal and stops.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_ && column == 0 && item->data(0, Qt::UserRole + 40).toInt() != item->checkState(0)) {
            item->setData(0, Qt::UserRole + 40, item->checkState(0));
            checked(item);
        }
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { clicked(item); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int c) { Orde_lvw(list_, c + 1); });
}

void RelationEditor::clear()
{
    filling_ = true;
    list_->clear();
    filling_ = false;
    atri_->setVisible(false);
}

void RelationEditor::load(int typeKey)
{
    clear();
    // Both halves of the union need the same columns, so a candidate carries placeholders (0, or
    // '' for rest_tcr) where a relation carries its stored values.
    QStringList blanks, stored;
    for (const QString& c : Columns) {
        blanks << (c == u"rest_tcr" ? QStringLiteral("'' as rest_tcr") : QStringLiteral("0 as ") + c);
        stored << QStringLiteral("r.") + c;
    }
    // Candidates are every type of every area, the type itself among them; its own relation
    // sorts right after its candidate.
    Recordset rs =
        Abre_rst(QStringLiteral("select t.tcom_rgt, t.tcom_tcm, t.nomb_tcm, 0 as orden, %1 "
                                "from [TIPOCOMP_PRIN] t where t.anul is Null "
                                "union all "
                                "select t.tcom_rgt, t.tcom_tcm, t.nomb_tcm, 1, %2 from [TIPOCOMP_RELA] r "
                                "inner join [TIPOCOMP_PRIN] t on t.tcom_rgt = r.tcom_rgt_rela "
                                "where t.anul is Null and r.tcom_rgt = %3 "
                                "order by 3, 1, 4")
                     .arg(blanks.join(QStringLiteral(", ")), stored.join(QStringLiteral(", ")), Lite_rgt(typeKey)));
    // clear() has lowered the flag, so it is raised again here. Otherwise ticking a stored
    // relation would run checked() before its texts are set, seeding defaults and opening the
    // panel for a row nobody chose.
    filling_ = true;
    // Sorting by name, then key, then orden keeps two types of the same name apart, so a relation
    // row (orden 1) belongs to the candidate added just before it.
    QTreeWidgetItem* last = nullptr;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(3).toInt() == 0) {
            last = Agre_lvw(list_, {rs.text(0), QStringLiteral("%1 (%2)").arg(rs.text(2), rs.text(1).trimmed())});
            last->setCheckState(0, Qt::Unchecked);
            last->setData(0, Qt::UserRole + 40, Qt::Unchecked);
        } else if (last) {
            last->setCheckState(0, Qt::Checked);
            last->setData(0, Qt::UserRole + 40, Qt::Checked);
            // Fields 0 to 3 are key, code, name and orden; the attributes start at field 4, in the
            // order of Columns.
            for (int i = 0; i < Columns.size(); ++i)
                last->setText(First + i, rs.isNull(4 + i) ? QString() : rs.text(4 + i));
        }
    }
    filling_ = false;
}

void RelationEditor::checked(QTreeWidgetItem* item)
{
    // write() stores into the current item, so the ticked row has to be the current one before its
    // editors are used.
    list_->setCurrentItem(item);
    // A relation ticked for the first time starts with its marks clear, taking the quantities away.
    if (item->checkState(0) == Qt::Checked && item->text(Obli).isEmpty()) {
        // A filled Obli marks a row that already holds attributes, so ticking it again skips this
        // seeding. The sub-items not seeded stay empty; save() turns the numeric ones into 0 and
        // an empty restriction into Null.
        for (int sub : {Obli, Auto, Pend, Pega})
            item->setText(sub, QStringLiteral("0"));
        item->setText(Infl, QStringLiteral("-1"));
    }
    clicked(item);
}

void RelationEditor::clicked(QTreeWidgetItem* item)
{
    if (!item->text(Obli).isEmpty()) {
        showing_ = true;
        // The first three control kinds are told apart by cast and anything else is taken as the
        // option group, here and in write(). A new kind of editor needs its own branch in both.
        for (const Editor& e : editors_) {
            const QString value = item->text(e.sub);
            if (auto* box = qobject_cast<QCheckBox*>(e.control))
                box->setChecked(value.toInt() != 0);
            else if (auto* combo = qobject_cast<QComboBox*>(e.control)) {
                // Zero or empty text selects the first entry, the one for all or none. For a key
                // such as "7" the combo is first set to no entry, dropping the previous row's
                // choice, and then Sele_cbx looks for "7".
                combo->setCurrentIndex(value.toInt() == 0 ? 0 : -1);
                if (value.toInt() != 0)
                    Sele_cbx(combo, value);
            } else if (auto* text = qobject_cast<QLineEdit*>(e.control))
                text->setText(value);
            else
                infl_->setCode(value);
        }
        showing_ = false;
    }
    // An unticked row may still hold texts, but its attributes cannot be edited until it is ticked
    // again.
    atri_->setVisible(item->checkState(0) == Qt::Checked);
}

void RelationEditor::write(QWidget* control)
{
    QTreeWidgetItem* item = list_->currentItem();
    // Changes are ignored while clicked() is setting the editors, when no row is current, and
    // while the panel is hidden.
    if (showing_ || !item || !atri_->isVisible())
        return;
    for (const Editor& e : editors_) {
        if (e.control != control)
            continue;
        QString value;
        if (auto* box = qobject_cast<QCheckBox*>(control))
            value = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            value = Codi_cbx(combo).text();
        else if (auto* text = qobject_cast<QLineEdit*>(control))
            value = text->text();
        else
            value = infl_->code();
        item->setText(e.sub, value);
    }
}

bool RelationEditor::save(int typeKey) const
{
    const QString key = Lite_rgt(typeKey);
    // load() does not list relations to cancelled types, so the inserts below could not restore
    // them; the delete therefore passes over them. When a later insert fails, this delete has
    // already been issued, and false is all the caller gets to know it.
    if (!Elim_sql(QStringLiteral("delete from [TIPOCOMP_RELA] where [TIPOCOMP_RELA].tcom_rgt=%1 and not exists "
                                 "(select 1 from [TIPOCOMP_PRIN] t where t.tcom_rgt = "
                                 "[TIPOCOMP_RELA].tcom_rgt_rela and t.anul is not Null)")
                      .arg(key)))
        return false;
    // Attributes never touched since the first tick are empty texts, and they are stored as 0.
    const auto number = [](const QString& v) { return Lite_num(v.isEmpty() ? QStringLiteral("0") : v); };
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = list_->topLevelItem(i);
        if (r->checkState(0) != Qt::Checked)
            continue;
        const auto n = [&](int sub) { return number(r->text(sub)); };
        const auto k = [&](int sub) { return Lite_rgt(r->text(sub)); };
        // Only the blank test trims: a restriction of spaces becomes Null, while any other text is
        // passed on with its outer spaces.
        const QString rest = r->text(Rest).trimmed().isEmpty() ? QStringLiteral("Null") : Lite_txt(r->text(Rest));
        // The values follow the column list of the insert, not the order of the sub-items. The
        // literal 0 fills obli_tcr_exis, which has no sub-item.
        const QStringList values{key,         Lite_rgt(r->text(0)),
                                 n(Obli),     QStringLiteral("0"),
                                 n(Auto),     n(Pend),
                                 n(Infl),     n(Pega),
                                 n(17),       n(9),
                                 k(EstaInic), k(EstaFina),
                                 rest,        n(10),
                                 n(11),       n(18),
                                 n(14),       n(15),
                                 n(12),       k(Earr)};
        if (!Grab_sql(QStringLiteral("insert into [TIPOCOMP_RELA] (tcom_rgt,tcom_rgt_rela,obli_tcr,obli_tcr_exis,"
                                     "requ_tcr_auto,pend_tcr_arti,pend_tcr_infl,pega_tcr,orde_tcr,punt_tcr,"
                                     "ecmp_rgt_rela,ecmp_rgt_fina,rest_tcr,tras_tcr_cant,tras_tcr_prec,tras_tcr_valo,"
                                     "inhi_tcr_exis,agre_tcr_rela,enti_tcr,eart_rgt) values (")
                      + values.join(QLatin1Char(',')) + QLatin1Char(')')))
            return false;
    }
    return true;
}

} // namespace velmor
