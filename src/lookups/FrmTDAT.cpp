/*
 * Edits the data types of an area and offers other forms a look-up and a combo filler over the
 * same table. The table holds two sorts of row, the title of an area under the code "*" and its
 * types, and the two conditions TitleCode and NotTitle keep them apart in the queries written
 * here. In the form, leaving the area box shows the title through Area_tit, and Vali_frm runs the
 * same check again before an action. Tdat_fnc and Llen_tdat are static and need no open form.
 */
#include "lookups/FrmTDAT.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "lookups/masters.h"

#include <QComboBox>
#include <QLineEdit>

namespace velmor {

namespace {

// The title row of an area; codes are compared without their trailing blanks.
const QString TitleCode = QStringLiteral("rtrim(tdat_tdt) = '*'");
// Without this condition the title row would turn up among the types, as a code that can be typed
// or chosen.
const QString NotTitle = QStringLiteral("rtrim(tdat_tdt) <> '*'");

} // namespace

FrmTDAT::FrmTDAT() : Form(QStringLiteral("FrmTDAT"), QStringLiteral("TIPOS DE DATOS"))
{
    Arma_bar({Act::ABM});
    Area_trb = addText(Inicial_frm(), QStringLiteral("Area_trb"), QStringLiteral("Área :"));
    rec.within(Area_trb, QStringLiteral("area_tdt"));
    Nomb_trb_area = Show_box(addText(Inicial_frm(), QStringLiteral("Nomb_trb_area"), QString()));
    Tipo_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Tipo_trb"), QStringLiteral("Código :")),
                       QStringLiteral("tdat_tdt"), QStringLiteral("Tipo de Dato"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tdt"), {0, 0}, Bind::Required);
    Alte_trb = grid.field<QLineEdit>(rec, QStringLiteral("Alte_trb"), QStringLiteral("Alternativo"),
                                     QStringLiteral("alte_tdt"), {1, 0});
    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_tdt"), {2, 0});
    grid.stretch(0);
    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    setRecord(rec, Nomb_trb);
    setEntry(Inicial_frm(), Area_trb);

    connect(Area_trb, &QLineEdit::editingFinished, this, [this] {
        if (Area_trb->isEnabled() && Area_trb->isEnabledTo(this) && !atRest())
            Nomb_trb_area->setText(Area_tit());
    });
    setLookup(Area_trb, [this] { Busq_abr(QStringLiteral("TDAT"), Area_trb, QStringLiteral("*")); });
    setLookup(Tipo_trb,
              [this] { Busq_tec(KeyPlusMain, QStringLiteral("TDAT"), Tipo_trb, Norm_txt(Area_trb->text())); });
    setMasterLookup(Nume_cbx, QStringLiteral("RXDG"));
    Tabi_ord({Area_trb, Tipo_trb, Nomb_trb, Alte_trb, Nume_cbx});
    resize(560, 300);
}

QString FrmTDAT::Area_tit()
{
    const Recordset rs = Abre_rst(QStringLiteral("select nomb_tdt, anul from [TIPODATO_PRIN] where area_tdt = ")
                                  + Lite_nrm(Area_trb->text()) + QStringLiteral(" and ") + TitleCode);
    LineField field(Area_trb);
    // The columns are read only when there is a row, since a failed statement and an unknown area
    // both leave nothing to read. A value in anul marks the title as cancelled.
    const bool found = rs.isOpen() && !rs.eof();
    return Look_end(field, Found{found, found && !rs.isNull(1), {}, found ? rs.text(0) : QString(), {}});
}

QString FrmTDAT::Tdat_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    // Look_fnc is handed the reading as a function of the typed code, and this function says what
    // was found: whether there is a row, whether it is cancelled, the code to show and the name.
    return Look_fnc(box, flag, [&area](const QString& typed) {
        const QString code = Lite_nrm(typed);
        const QString select = QStringLiteral("select tdat_tdt, nomb_tdt, anul from [TIPODATO_PRIN] where area_tdt = ")
                               + Lite_nrm(area) + QStringLiteral(" and ") + NotTitle + QStringLiteral(" and ");
        // The type's own code has precedence. If "07" is the code of one type and the alternative
        // of another, the first is taken and the second query is not run.
        Recordset rs = Abre_rst(select + QStringLiteral("tdat_tdt = ") + code);
        bool byAlternative = false;
        // The second query needs an open result without rows; a statement that failed is not
        // followed by another.
        if (rs.isOpen() && rs.eof()) {
            rs = Abre_rst(select + QStringLiteral("alte_tdt = ") + code);
            byAlternative = true;
        }
        if (!rs.isOpen() || rs.eof())
            return Found{};
        // If "X7" is the alternative of type "12", the box gets "12", trimmed of stored blanks.
        // Found by its own code, the type passes an empty replacement.
        const bool cancelled = !rs.isNull(2);
        // A type found by its alternative code shows its own code; a cancelled one keeps what was typed.
        return Found{true, cancelled, byAlternative && !cancelled ? rs.text(0).trimmed() : QString(), rs.text(1), {}};
    });
}

void FrmTDAT::Llen_tdat(QComboBox* combo, const QString& area, const QString& blank)
{
    // Cancelled types are left out here, while Tdat_fnc still finds them and reports them as
    // cancelled.
    Llen_cbx(combo,
             QStringLiteral("select tdat_tdt, nomb_tdt from [TIPODATO_PRIN] where area_tdt = %1 and anul is null and ")
                     .arg(Lite_nrm(area))
                 + NotTitle + QStringLiteral(" order by nomb_tdt"),
             QString(), blank);
}

bool FrmTDAT::Vali_frm(const QString&)
{
    // The area is checked first and its result kept, because "rec.valid() && ..." would skip the
    // check, and its error display, whenever the record itself is not valid.
    const bool area = !Area_tit().isEmpty();
    return rec.valid() && area;
}

} // namespace velmor
