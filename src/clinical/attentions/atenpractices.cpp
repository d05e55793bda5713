/*
 * Adapts the shared RaisedSection to practices and studies. practicesLayout() hands the base the
 * names, columns and storage functions, and the overrides move lines between RaisedLine and the
 * grid. key() deals with erasing and the "+" search, and Prac_lee() runs when a cell is left.
 * Leaving a code may fill several rows, because a composed practice is replaced by its components.
 */
#include "clinical/attentions/atenpractices.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/sheet.h"
#include "masters/practicelookup.h"

#include <QKeyEvent>
#include <QTableWidget>

namespace velmor {

namespace {

// Positions in the grid, in the order of gridSpec's three headings. The free text stands between
// code and name here, so column numbers can't be shared with the medicines tab.
enum Column { Code, Free, Name };

RaisedSection::Layout practicesLayout()
{
    RaisedSection::Layout l;
    l.name = QStringLiteral("AtenPractices");
    l.tabs = QStringLiteral("Practicas");
    l.newTab = QStringLiteral("N&uevas");
    l.codedFrame = QStringLiteral("Prac_frm_codi");
    l.grid = QStringLiteral("Prac_hoj");
    l.gridSpec = QStringLiteral("<Práctica     |<Práctica") + QString(172, QLatin1Char(' '))
                 + QStringLiteral("|<Detalle") + QString(153, QLatin1Char(' '));
    l.detailFrame = QStringLiteral("Prac_frm_adic");
    l.detail = QStringLiteral("Estu_trb");
    l.assigneeFrame = QStringLiteral("Pres_frm");
    l.assigneeCaption = QStringLiteral("Prestador Asignado");
    l.combo = QStringLiteral("Pres_cbx");
    l.assigneeTable = QStringLiteral("PRESTADO_PRIN");
    l.blank = QStringLiteral("<NINGUNO>");
    l.history = QStringLiteral("Prac_hoj_hist");
    l.historySpec = QStringLiteral(
        "||<Fecha          |<Práctica     |<Detalle                        |<Resultado                                                               |<Profesional   ");
    l.historyBar = QStringLiteral("Prac_bar_hist");
    l.voucherForm = QStringLiteral("FrmESTU");
    l.voucherBox = QStringLiteral("Estu_trb");
    l.which = QStringLiteral("estu");
    l.entryColumn = QStringLiteral("ingr_prf_estu");
    // The base reads, writes, removes and lists study requests through these four functions, so
    // their signatures must fit its fields.
    l.read = Estu_lee;
    l.write = Estu_grb;
    l.remove = Estu_eli;
    l.earlier = Estu_his;
    // Code and Name form the coded part of a line and Free the other; lineOf() passes the same
    // three columns to countedLine().
    l.coded = {Code, Name};
    l.free = Free;
    l.freeWidth = 8415;
    return l;
}

} // namespace

AtenPractices::AtenPractices(QWidget* parent) : RaisedSection(parent, practicesLayout())
{
    // The code's width is taken from the practices table, where codes are defined, and the free
    // text's from the request's own lines, where it is stored.
    sheet()->setColumn(
        Code, {SheetColumn::Text, Long_col(QStringLiteral("PRACTICA_PRIN"), QStringLiteral("prac_pra")), {}, false});
    sheet()->setColumn(
        Free, {SheetColumn::Text, Long_col(QStringLiteral("ESTUDIOS_PRAC"), QStringLiteral("deta_esp")), {}, false});
    sheet()->onKey([this](QKeyEvent* k) { return key(k); });
    sheet()->onLeave([this](int row, int column) { Prac_lee(row, column); });
}

QStringList AtenPractices::historyCells(const HistoryLine& l) const
{
    // The cells follow historySpec: number and line under the blank headings, then date, code,
    // detail, result from the line's third text, and professional.
    return {l.number, QString::number(l.line), l.date.date().toString(QStringLiteral("dd/MM/yyyy")), l.code, l.detail,
            l.third,  l.professional};
}

void AtenPractices::showLine(const RaisedLine& l)
{
    sheet()->setText(l.row, Code, l.code);
    sheet()->setText(l.row, Free, l.detail);
    sheet()->setText(l.row, Name, l.name);
}

// No further cells are needed for a practice, so the base's result is returned as it is, empty for
// a row that doesn't count.
std::optional<RaisedLine> AtenPractices::lineOf(int row) const { return countedLine(row, Code, Name, Free); }

bool AtenPractices::key(QKeyEvent* k)
{
    const int column = grid()->currentColumn();
    // The name is filled by lookup, so keys pressed there are not treated here.
    if (column != Code && column != Free)
        return false;
    // Erasing is tried first; a changed code or free text takes the looked-up name with it, which
    // would otherwise describe the former entry.
    if (erase(k, {Name}))
        return true;
    if (column == Code && k->text() == QLatin1String("+")) {
        search(Code, QStringLiteral("PRAC"), QString());
        return true;
    }
    return false;
}

// The practice check of a code cell left: its name, and a composed practice expanded into its
// components from its row down.
void AtenPractices::Prac_lee(int row, int column)
{
    // Only leaving the code cell starts a lookup, and never in a disabled grid.
    if (row < 1 || column != Code || !grid()->isEnabled())
        return;
    const QString typed = sheet()->text(row, Code);
    // A cell holding "+" is a search request rather than a code, so it is treated like an empty
    // one and loses its name.
    if (typed.trimmed().isEmpty() || typed.contains(QLatin1Char('+'))) {
        sheet()->setText(row, Name, QString());
        return;
    }
    const QString name = Prac_fnc(grid(), QStringLiteral("N"));
    sheet()->setText(row, Name, name);
    // No name means there is nothing to expand, and the components are not queried.
    if (name.isEmpty())
        return;
    // Each record gives a component's sequence number, code and name. The query is complete before
    // the loop starts, so overwriting the code cell below doesn't disturb it. The code goes
    // through Lite_txt because it becomes part of the SQL text.
    Recordset rs =
        Abre_rst(QStringLiteral("select [PRACTICA_ESTR].secu_prx, [PRACTICA_PRIN].prac_pra, "
                                "[PRACTICA_PRIN].nomb_pra from [PRACTICA_ESTR] inner join [PRACTICA_PRIN] on "
                                "[PRACTICA_PRIN].prac_pra=[PRACTICA_ESTR].prac_prx_rela "
                                "where [PRACTICA_ESTR].prac_prx=")
                 + Lite_txt(sheet()->text(row, Code)));
    for (; !rs.eof(); rs.moveNext()) {
        // The sequence number sets the row, so the order of the records doesn't matter. With the
        // composed code in row 3, component 1 goes to row 3, replacing that code, and component 2
        // to row 4. A number of 0 in row 1 would give row 0, which doesn't exist.
        const int at = row + rs.field(0).toInt() - 1;
        if (at < 1)
            continue;
        // Components below the last row get rows of their own rather than being left out.
        while (sheet()->lines() < at)
            sheet()->addLine();
        // Only code and name are written; the free text of the target row stays as it was.
        sheet()->setText(at, Code, rs.text(1).trimmed());
        sheet()->setText(at, Name, rs.text(2).trimmed());
    }
}

} // namespace velmor
