/*
 * Moves patients between a workbook and the database for the one coverage picked in the combo. The
 * choice of an action asks for the file and keeps it in path_; Guar_frm then refuses to go on
 * without a path and a coverage, and Grab_frm runs the import or the export. An import leaves its
 * counts in summary_, which the confirmed handler shows and empties.
 */
#include "reports/FrmIPAC.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/columncheck.h"
#include "framework/combos.h"
#include "framework/exchange.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/logic/patientkey.h"
#include "reports/exchangefile.h"
#include "reports/logic/patientexchange.h"

#include <QComboBox>
#include <QGroupBox>

namespace velmor {

namespace {

const QString Filter = QStringLiteral("Libros de Excel (*.xls *.xlsx)");
// The import starts at sheet row 3, so rows 1 and 2 are never taken for patients.
constexpr int FirstRow = 3;

// A cell the workbook holds as a date reads as day/month/year text, whichever column it is in.
QString cellText(workbook::Sheet* s, int row, int column)
{
    const workbook::Value v = s->value(row, column);
    if (v.kind() == workbook::Value::Kind::Date)
        return v.date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.text();
}

// A date cell, or a text that reads as one; nothing before 1900 or that does not read.
QVariant dateCell(workbook::Sheet* s, int row, int column)
{
    const workbook::Value v = s->value(row, column);
    QDate d = v.kind() == workbook::Value::Kind::Date
                  ? v.date()
                  : QDate::fromString(v.text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid() || d.year() < 1900)
        return {};
    // Returned in ISO form: the text 15/03/1980 becomes 1980-03-15, while 31/12/1899 gives a null
    // value.
    return d.toString(Qt::ISODate);
}

// Blank text becomes null, but other text comes back with its outer spaces; a caller that wants
// them gone trims first, as is done for the document kind and the sex.
QVariant textCell(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t); }

} // namespace

FrmIPAC::FrmIPAC() : Form(QStringLiteral("FrmIPAC"), QStringLiteral("INTERCAMBIO DE PACIENTES"))
{
    Arma_bar({Act::Importar, Act::Exportar, Act::Sep, Act::Aceptar});
    Grid grid(Datos());
    Obra_frm = grid.frame(QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), {0, 0}, Lay::Stack);
    Obra_cbx = Ctrl_new<QComboBox>(Obra_frm, QStringLiteral("Obra_cbx"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    // Nothing is preselected, so the coverage has to be a deliberate choice.
    Obra_cbx->setCurrentIndex(-1);
    setEntry(Datos(), Obra_cbx);
    connect(this, &Form::confirmed, this, [this] {
        if (!summary_.isEmpty())
            Mens_box(summary_, MB::Information);
        // Emptied once shown, because an export sets no summary and would otherwise repeat the
        // counts of an earlier import.
        summary_.clear();
    });
    resize(twipsToPx(5400), twipsToPx(1800));
}

QStringList FrmIPAC::confirmedActions() const { return {Act::Importar, Act::Exportar}; }

void FrmIPAC::actionSet(const QString& action)
{
    if (action == Act::Importar)
        path_ = seams().openFile(QString(), par().Ubic_par, Filter);
    else if (action == Act::Exportar)
        path_ = seams().saveFile(QString(), QString(), Filter);
}

bool FrmIPAC::Guar_frm(const QString& action)
{
    // Called ahead of the test, not inside it, so the combo is checked even when the path is
    // missing as well.
    const bool coverage = Cbx_req(Obra_cbx);
    if (path_.isEmpty() || !coverage) {
        Falt_inf();
        return false;
    }
    // Only an export passes through Inte_val; an import file is first tried when Impo_pac loads
    // it.
    return action != Act::Exportar || Inte_val(path_, true, QString());
}

QString FrmIPAC::Deta_trb(const QString& action) const { return action + QStringLiteral(" - ") + path_; }

// Whatever is not an import runs the export, so no other action should get this far.
bool FrmIPAC::Grab_frm(const QString& action) { return action == Act::Importar ? Impo_pac() : Expo_pac(); }

// One transaction for the whole workbook; a row that cannot be stored is refused with its
// reason and the others go on; an empty cell never blanks what a patient has.
bool FrmIPAC::Impo_pac()
{
    workbook::Workbook book;
    QString error;
    if (!loadExchangeBook(path_, &book, &error) || book.sheetCount() < 1)
        return refuse(QStringLiteral("No se Puede Leer el Libro ") + path_ + QStringLiteral(" !!\n") + error);
    workbook::Sheet* s = book.sheet(1);
    const QString coverage = Codi_cbx(Obra_cbx).text();
    int added = 0, changed = 0;
    QStringList refused;
    // The first row with an empty column 1 ends the reading, so patients below a gap are not seen.
    // Should a cell of mere spaces get past this test, its trimmed code is empty and the row is
    // refused.
    for (int row = FirstRow; !s->value(row, 1).isEmpty(); ++row) {
        const QString code = cellText(s, row, 1).trimmed();
        const QString name = Norm_txt(cellText(s, row, 2));
        // A document number is read with its thousands points (20.123.456).
        const QString number = cellText(s, row, 5).trimmed();
        const QVariant document =
            number.isEmpty() ? QVariant() : QVariant(QString::number(Valr_imp(number).toLongLong()));
        // Every value is checked against its column before the row is written: a row the server
        // would refuse is told by its number, and the other rows go in.
        QString why = code.isEmpty() ? QStringLiteral("sin código") : QString();
        const struct {
            const char *table, *column, *caption;
            QVariant value;
        } values[] = {
            {"PACIENTE_PRIN", "paci_pac", "código", code},
            {"PACIENTE_PRIN", "nomb_pac", "nombre", name},
            {"PACIENTE_PRIN", "afil_pac", "afiliado", cellText(s, row, 3)},
            {"PACIENTE_PRIN", "tdoc_pac", "tipo de documento", cellText(s, row, 4).trimmed()},
            {"PACIENTE_PRIN", "ndoc_pac", "número de documento", document},
            {"PACIENTE_DETA", "sexo_pad", "sexo", cellText(s, row, 9).trimmed()},
        };
        // Stops at the first reason found, so a refused row tells one problem only, and a row
        // without a code skips the column checks altogether.
        for (const auto& v : values) {
            if (!why.isEmpty())
                break;
            if (const QString r = Colu_rch(QLatin1String(v.table), QLatin1String(v.column), v.value); !r.isEmpty())
                why = QString::fromUtf8(v.caption) + QLatin1Char(' ') + r;
        }
        if (!why.isEmpty()) {
            // Uses the sheet's own row number so the user can find the line: row 7 without a code
            // gives "Fila 7: sin código".
            refused << QStringLiteral("Fila %1: %2").arg(row).arg(why);
            continue;
        }
        // Zero means no patient has this code; the key then stays null and Paci_alt supplies one.
        const int held = Paci_key(code);
        QVariant key = held ? QVariant(held) : QVariant();
        if (!key.isValid()) {
            // A failure here or in Paci_act gives up the whole import, unlike a refused row, which
            // only moves on to the next.
            const std::optional<QVariant> made = Paci_alt(code);
            if (!made)
                return false;
            key = *made;
            ++added;
        } else {
            // The counts are of rows, so a patient found on two rows counts twice.
            ++changed;
        }
        // Blank cells travel as null. The three dates are not among the values checked above: one
        // that does not read also arrives as null, and the row still goes in without a notice.
        if (!Paci_act({.key = key,
                       .name = textCell(name),
                       .affiliate = textCell(cellText(s, row, 3)),
                       .documentKind = textCell(cellText(s, row, 4).trimmed()),
                       .document = document,
                       .registered = dateCell(s, row, 6),
                       .discharged = dateCell(s, row, 7),
                       .born = dateCell(s, row, 8),
                       .sex = textCell(cellText(s, row, 9).trimmed()),
                       .coverage = coverage,
                       .user = par().Usua_par}))
            return false;
    }
    // Reached only when the loop ran to its end. Ten rows with two refused and five new codes give
    // 5, 3 and 2, followed by one line for each refused row.
    summary_ = QStringLiteral("Pacientes Incorporados: %1\nPacientes Modificados: %2\nFilas Rechazadas: %3")
                   .arg(added)
                   .arg(changed)
                   .arg(refused.size());
    if (!refused.isEmpty())
        summary_ += QLatin1Char('\n') + refused.join(QLatin1Char('\n'));
    return true;
}

bool FrmIPAC::Expo_pac()
{
    setTarget(OutputTarget::parse(path_));
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Creando la Hoja de Cálculo"));
    if (!Abre_pln(par().Plan_par, QString(), 1)) {
        // The notice begun with "I" is ended with "F" on this way out too.
        Acti_vnt(QStringLiteral("F"), QString());
        return false;
    }
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Volcando Información"));
    const std::optional<QList<QList<QVariant>>> patients = Paci_exp(Codi_cbx(Obra_cbx).text());
    int row = 1;
    // A failed query is treated as an empty list, so the macro, Sali_pln and the closing notice
    // still run and the failure is told by the return value. The row is raised before use: the
    // first patient goes to row 2, the second to row 3. Each entry must hold at least four values.
    for (const QList<QVariant>& p : patients.value_or(QList<QList<QVariant>>()))
        Llen_rng({cellValue(p[0]), cellValue(p[1]), cellValue(p[2]), cellValue(p[3])}, QStringLiteral("A:D"), ++row);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Ejecutando Macro ZERN"));
    // Runs after the last patient is written and before Sali_pln, so the macro finds the sheet
    // filled.
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln(path_);
    Acti_vnt(QStringLiteral("F"), QString());
    // A coverage with no patients is still a success; only a query without a result gives false.
    return patients.has_value();
}

} // namespace velmor
