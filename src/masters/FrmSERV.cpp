/*
 * Maintains a service together with the rows that hang from it: its questions, its users and its
 * authorisers. The constructor binds the plain fields to one record and replaces the read step, so
 * that entering a code also fills the question grid and both user lists. Saving runs the other
 * way: the grid is collected and checked, the main row is written, and its key then serves the
 * template, the questions and the two user tables. Those three tables are rewritten whole, so what
 * the grid and lists hold at that moment is what remains.
 */
#include "masters/FrmSERV.h"

#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/templatefield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Servicio");

// Study requests name their service by its key: a service they name is not deleted.
const QString Records = QStringLiteral("[SERVICIO_PRIN].serv_rgt,[SERVICIO_REQU].serv_rgt,[SERVICIO_USUA].serv_rgt,"
                                       "[SERVICIO_AUTO].serv_rgt");
const QString References = QStringLiteral("[ESTUDIOS_PRIN].serv_rgt");

// Free lines below the requirements of a service.
constexpr int FreeLines = 16;

// Grid columns: the hidden number, the question, the order.
constexpr int NumberColumn = 0;
constexpr int QuestionColumn = 1;
constexpr int OrderColumn = 2;

// Orders are smallints; requirement numbers stay within the same range.
constexpr int Highest = 32767;

// Both lists share grid row 3 and span two columns each, so the callers pass 0 and 2 to set them
// side by side under the four-column requirements frame.
QTreeWidget* userList(Grid& grid, const QString& frame, const QString& caption, const QString& name, int column)
{
    QGroupBox* box = grid.frame(frame, caption, 3, column, 1, 2);
    new QVBoxLayout(box);
    auto* list = Ctrl_new<QTreeWidget>(box, name);
    list->setRootIsDecorated(false);
    list->setProperty("ImageList", Chic_ico());
    list->setMinimumHeight(120);
    Cols_lvw(list, QStringLiteral("<Usuario") + QString(58, QLatin1Char(' ')));
    return list;
}

} // namespace

FrmSERV::FrmSERV() : Form(QStringLiteral("FrmSERV"), QStringLiteral("SERVICIOS"))
{
    Arma_bar({Act::ABM});
    Serv_trb =
        rec.key(addCode(QStringLiteral("Serv_frm"), QStringLiteral("Serv_trb")), QStringLiteral("serv_srv"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_srv"), {0, 0, 1, 4}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_srv"), {1, 0});
    Exte_trb = rec.bind(addCheck(grid.frame(QStringLiteral("Cara_frm"), QStringLiteral("Característ."), 1, 1),
                                 QStringLiteral("Exte_trb"), QStringLiteral("Externo")),
                        QStringLiteral("exte_srv"));
    Hoja_trb = grid.field<QLineEdit>(rec, QStringLiteral("Hoja_trb"), QStringLiteral("H.Impr."),
                                     QStringLiteral("hoja_srv"), {1, 2});
    // Four figures: fewer than the column takes.
    Narr_box(Hoja_trb, 4);
    Hoja_trb->setAlignment(Qt::AlignRight);
    const TemplateField plantilla = Plnt_fld(grid.frame(QStringLiteral("Plnt_frm"), QStringLiteral("Plantilla"), 1, 3));
    Plnt_trb = plantilla.mark;
    Plnt_acc = plantilla.remove;

    QGroupBox* requ = grid.frame(QStringLiteral("Requ_frm"), QStringLiteral("Requerimientos"), 2, 0, 1, 4);
    new QVBoxLayout(requ);
    Requ_hoj = Ctrl_new<QTableWidget>(requ, QStringLiteral("Requ_hoj"));
    // The bars split the heading into four columns: an empty one, the question, the order and
    // another empty one. The first carries the requirement number, which must stay in the grid
    // though hidden, because saving reads it back to tell an existing question from a new one.
    Form_hoj(Requ_hoj, QStringLiteral("|<Nombre") + QString(55, QLatin1Char(' ')) + QStringLiteral("|>Orden|"));
    Requ_hoj->setColumnHidden(NumberColumn, true);
    Requ_hoj->setColumnHidden(OrderColumn + 1, true);
    // The question takes the room of the grid, and the order shows its whole heading.
    Requ_hoj->horizontalHeader()->setSectionResizeMode(QuestionColumn, QHeaderView::Stretch);
    Requ_hoj->resizeColumnToContents(OrderColumn);
    Requ_hoj->setMinimumHeight(170);
    requirements_ = new Sheet(Requ_hoj);
    requirements_->setColumn(QuestionColumn, {SheetColumn::Text, 0, {}});
    requirements_->setColumn(OrderColumn, {SheetColumn::Whole, 0, QStringLiteral("#####")});
    // Shows the question as it will be stored once the cell is left. Requ_lin normalises the text
    // again, so a save does not depend on this having run.
    requirements_->onLeave([this](int row, int column) {
        if (column == QuestionColumn)
            requirements_->setText(row, column, Norm_txt(requirements_->text(row, column)));
    });

    Usua_lvw = userList(grid, QStringLiteral("Usua_frm"), QStringLiteral("Usuarios del Servicio"),
                        QStringLiteral("Usua_lvw"), 0);
    Auto_lvw = userList(grid, QStringLiteral("Auto_frm"), QStringLiteral("Usuarios que Autorizan"),
                        QStringLiteral("Auto_lvw"), 2);
    grid.stretch(0);

    rec.keyRule(References, Records);
    // Brings the length of the template along with the row, with null counted as 0, so Serv_lee
    // can tell whether there is one without reading its content.
    rec.readAlso(QStringLiteral("coalesce(length([SERVICIO_PRIN].xlts_srv), 0) as plnt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The record's own read covers just the bound fields; Serv_lee takes its place and calls that
    // read itself, besides loading the grid and the lists.
    read.fill = [this](const Recordset* row) { Serv_lee(row); };
    setCodeRead(read);
    Sele_foc(Serv_trb);
    setLookup(Serv_trb, [this] { Busq_abr(QStringLiteral("SERV"), Serv_trb, QString()); });
    Tabi_ord({Serv_trb, Nomb_trb, Obse_trb, Exte_trb, Hoja_trb, Requ_hoj, Usua_lvw, Auto_lvw});
    resize(720, 680);
}

// ---- reading ----

void FrmSERV::Serv_lee(const Recordset* row)
{
    // The code comes from the box, not from the row, since the row may be null. A code that no
    // service has then gives an empty grid and lists with nobody ticked.
    const QString code = Serv_trb->text();
    Requ_lee(code);
    Usua_lee(Usua_lvw, QStringLiteral("SERVICIO_USUA"), QStringLiteral("usua_sru"), code);
    Usua_lee(Auto_lvw, QStringLiteral("SERVICIO_AUTO"), QStringLiteral("usua_sra"), code);
    rec.read(row);
    // Without a row there is no template to mark, so the null test must come before the length is
    // read.
    Plnt_crg(Plnt_trb, row && row->field(QStringLiteral("plnt")).toLongLong() > 0);
}

void FrmSERV::Requ_lee(const QString& code)
{
    // The grid stays disabled while its lines are replaced and is enabled again at the end; an
    // early return added between the two would leave it locked.
    Requ_hoj->setEnabled(false);
    requirements_->clearLines();
    for (Recordset rs = Abre_rst(QStringLiteral("select r.requ_srq, r.nomb_srq, r.orde_srq from [SERVICIO_PRIN] s "
                                                "inner join [SERVICIO_REQU] r on r.serv_rgt = s.serv_rgt "
                                                "where s.serv_srv = %1 order by r.orde_srq, r.requ_srq")
                                     .arg(Lite_txt(code)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        requirements_->addLine({rs.text(0), rs.text(1), rs.text(2)});
    // The blank lines are where new questions are typed: a service with 3 requirements shows 19
    // lines. They have no number, which is how Requ_grb recognises an addition.
    for (int i = 0; i < FreeLines; ++i)
        requirements_->addLine();
    requirements_->paint();
    // The table widget counts rows from 0, while the sheet's lines are counted from 1, as in
    // Requ_lin; this is the first line.
    Requ_hoj->setCurrentCell(0, QuestionColumn);
    Requ_hoj->setEnabled(true);
}

// Every user who may log in (no work group, not cancelled), ticked when the service names it
// in the table; links to users since cancelled are not shown and go at the next save.
void FrmSERV::Usua_lee(QTreeWidget* list, const QString& table, const QString& column, const QString& code)
{
    list->clear();
    // The exists test yields one row per user, ticked or not, where a join could repeat a user.
    // Table and column are parameters because the working users and the authorisers are kept in
    // two tables of the same shape.
    const QString sql = QStringLiteral("select u.usua_usu, u.nomb_usu, case when exists (select 1 from [%1] l "
                                       "inner join [SERVICIO_PRIN] s on s.serv_rgt = l.serv_rgt "
                                       "where s.serv_srv = %3 and l.%2 = u.usua_usu) then 1 else 0 end as mark "
                                       "from [USUARIOS_PRIN] u where u.tipo_usu = 'U' and u.anul is null "
                                       "order by u.nomb_usu, u.usua_usu")
                            .arg(table, column, Lite_txt(code));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* item = Agre_lvw(list, {rs.text(1)});
        // The list shows the name but keeps the user's code as hidden data; Usua_grb saves that
        // code, so it must be set on every item.
        item->setData(0, CellRole::Key, rs.text(0));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, rs.field(2).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        Icsm_lvw(item, QStringLiteral("Usuario"));
    }
}

// ---- saving ----

QList<FrmSERV::Requirement> FrmSERV::Requ_lin() const
{
    QList<Requirement> lines;
    // Lines with a blank question are skipped, so clearing the text of a requirement removes it at
    // the next save. The grid row is kept with each line for the messages: with rows 1 and 3
    // filled and 2 blank, the second entry still says row 3.
    for (int r = 1; r <= requirements_->lines(); ++r) {
        const QString question = Norm_txt(requirements_->text(r, QuestionColumn));
        if (!question.isEmpty())
            lines.append(
                {r, requirements_->text(r, NumberColumn).trimmed(), question, requirements_->amount(r, OrderColumn)});
    }
    return lines;
}

// Returns the reason for the first line that cannot be stored, or an empty string when all fit. It
// writes nothing, so Grab_frm can call it before touching the database.
QString FrmSERV::Requ_ref(const QList<Requirement>& lines)
{
    const int width = Long_col(QStringLiteral("SERVICIO_REQU"), QStringLiteral("nomb_srq"));
    for (const Requirement& l : lines) {
        const QString where = QStringLiteral(" de la Fila ") + QString::number(l.row);
        if (l.question.size() > width)
            return QStringLiteral("El Requerimiento") + where + QStringLiteral(" no Puede Tener Más de ")
                   + QString::number(width) + QStringLiteral(" Caracteres !!");
        // The lower bound works out at -32768, so that value and 32767 pass while 32768 is
        // refused.
        if (l.order > Decimal(Highest) || l.order < Decimal(-Highest - 1))
            return QStringLiteral("El Orden") + where + QStringLiteral(" Está Fuera de Rango !!");
    }
    return QString();
}

// A requirement keeps its number; new ones take the next after the highest of every service,
// in grid order. Numbers are drawn inside the save lock and not written back to the grid (the
// form is cleared after a save), so a save that fails draws them again.
bool FrmSERV::Requ_grb(const QString& key, const QList<Requirement>& lines)
{
    // The highest number must be read before the delete. If this service held 40 as the highest
    // and the rest ended at 38, reading afterwards would hand out 39 and 40, and 40 would clash
    // with the line that keeps it.
    qlonglong next = Rspt_sql(QStringLiteral("select coalesce(max(requ_srq), 0) from [SERVICIO_REQU]")).toLongLong();
    if (!Elim_sql(QStringLiteral("delete from [SERVICIO_REQU] where serv_rgt = ") + key))
        return false;
    for (const Requirement& l : lines) {
        QString number = l.number;
        if (number.isEmpty()) {
            // With 32766 as the highest, one new line still gets 32767; the next one is refused.
            if (next >= Highest)
                return refuse(QStringLiteral("No Quedan Números de Requerimiento Disponibles !!"));
            number = QString::number(++next);
        }
        // The four values go in through a single arg call, which replaces the markers in one pass.
        // With chained calls, a question containing "%4" would have that text replaced too.
        if (!Grab_sql(QStringLiteral("insert into [SERVICIO_REQU] (serv_rgt, requ_srq, nomb_srq, orde_srq) "
                                     "values (%1, %2, %3, %4)")
                          .arg(key, Lite_num(number), Lite_txt(l.question), l.order.toString())))
            return false;
    }
    return true;
}

// Clears the service's links in the table and inserts one for each ticked user; with nobody
// ticked, none remain. The key arrives already written as a literal.
bool FrmSERV::Usua_grb(const QTreeWidget* list, const QString& table, const QString& column, const QString& key)
{
    if (!Elim_sql(QStringLiteral("delete from [%1] where serv_rgt = %2").arg(table, key)))
        return false;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked
            && !Grab_sql(QStringLiteral("insert into [%1] (serv_rgt, %2) values (%3, %4)")
                             .arg(table, column, key, Lite_txt(item->data(0, CellRole::Key).toString()))))
            return false;
    }
    return true;
}

bool FrmSERV::Grab_frm(const QString& action)
{
    // Only a new or an edited service has a grid and lists to store; for other actions the work
    // ends with Grab_rec.
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    QList<Requirement> lines;
    if (writes) {
        // The lines are gathered and checked before Grab_rec, so a bad question or order stops the
        // save with nothing written.
        lines = Requ_lin();
        if (const QString why = Requ_ref(lines); !why.isEmpty())
            return refuse(why);
        // A blank box is sheet 0; any other text is read whole by the record, or refused.
        if (Hoja_trb->text().trimmed().isEmpty())
            Hoja_trb->setText(QStringLiteral("0"));
    }
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    // The key is taken after Grab_rec so that the dependent rows of a new service carry the key it
    // was saved under.
    const QString service = QString::number(rec.key());
    QString why;
    // The template goes in as the $1 parameter of its own update. A failure that comes with a
    // reason is shown through refuse; one without just returns false.
    if (!Grab_plnt(Plnt_trb,
                   QStringLiteral("update [SERVICIO_PRIN] set xlts_srv=$1 where serv_rgt = ") + Lite_rgt(service),
                   &why))
        return why.isEmpty() ? false : refuse(why);
    const QString where = Lite_rgt(service);
    // The first step that fails stops the ones after it and makes the whole save return false.
    return Requ_grb(where, lines)
           && Usua_grb(Usua_lvw, QStringLiteral("SERVICIO_USUA"), QStringLiteral("usua_sru"), where)
           && Usua_grb(Auto_lvw, QStringLiteral("SERVICIO_AUTO"), QStringLiteral("usua_sra"), where);
}

} // namespace velmor
