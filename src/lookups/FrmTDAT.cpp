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
const QString NotTitle = QStringLiteral("rtrim(tdat_tdt) <> '*'");

} // namespace

FrmTDAT::FrmTDAT() : Form(QStringLiteral("FrmTDAT"), QStringLiteral("TIPOS DE DATOS"))
{
    Arma_bar({QStringLiteral("ABM")});
    Area_trb = addText(Inicial_frm(), QStringLiteral("Area_trb"), QStringLiteral("Área :"),
                       Long_col(QStringLiteral("TIPODATO_PRIN"), QStringLiteral("area_tdt")));
    Nomb_trb_area = addText(Inicial_frm(), QStringLiteral("Nomb_trb_area"), QString());
    Nomb_trb_area->setReadOnly(true);
    Nomb_trb_area->setFocusPolicy(Qt::NoFocus);
    Tipo_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Tipo_trb"), QStringLiteral("Código :")),
                       QStringLiteral("tdat_tdt"), QStringLiteral("Tipo de Dato"));
    Nomb_trb = rec.bind(addText(Datos(), QStringLiteral("Nomb_trb"), QStringLiteral("Nombre :")),
                        QStringLiteral("nomb_tdt"), Bind::Required);
    Alte_trb = rec.bind(addText(Datos(), QStringLiteral("Alte_trb"), QStringLiteral("Alternativo :")),
                        QStringLiteral("alte_tdt"));
    Nume_cbx = rec.bind(addCombo(Datos(), QStringLiteral("Nume_cbx"), QStringLiteral("Numerador :")),
                        QStringLiteral("nume_tdt"));
    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    rec.rule([this](const QString& action, const QString&) {
        const bool ok =
            action == Act::Anular ? Grab_sql(
                QStringLiteral("update [TIPODATO_PRIN] set anul = case when anul is null then now() end") + where())
                                  : Elim_sql(QStringLiteral("delete from [TIPODATO_PRIN]") + where());
        return Baja{ok ? Baja::Outcome::Done : Baja::Outcome::Failed, {}};
    });
    setRecord(rec, Nomb_trb);
    // The type is read within its area.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.sql = [this, byCode = read.sql](const QString& code) {
        return byCode(code) + QStringLiteral(" and [TIPODATO_PRIN].area_tdt = ") + Lite_nrm(Area_trb->text());
    };
    setCodeRead(read);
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

QString FrmTDAT::where() const
{
    return QStringLiteral(" where [TIPODATO_PRIN].area_tdt = %1 and [TIPODATO_PRIN].tdat_tdt = %2")
        .arg(Lite_nrm(Area_trb->text()), Lite_nrm(Tipo_trb->text()));
}

QString FrmTDAT::Area_tit()
{
    const Recordset rs = Abre_rst(QStringLiteral("select nomb_tdt, anul from [TIPODATO_PRIN] where area_tdt = ")
                                  + Lite_nrm(Area_trb->text()) + QStringLiteral(" and ") + TitleCode);
    LineField field(Area_trb);
    const bool found = rs.isOpen() && !rs.eof();
    return Look_end(field, Found{found, found && !rs.isNull(1), {}, found ? rs.text(0) : QString(), {}});
}

QString FrmTDAT::Tdat_fnc(QLineEdit* box, const QString& area, const QString& flag)
{
    return Look_fnc(box, flag, [&area](const QString& typed) {
        const QString code = Lite_nrm(typed);
        const QString select = QStringLiteral("select tdat_tdt, nomb_tdt, anul from [TIPODATO_PRIN] where area_tdt = ")
                               + Lite_nrm(area) + QStringLiteral(" and ") + NotTitle + QStringLiteral(" and ");
        Recordset rs = Abre_rst(select + QStringLiteral("tdat_tdt = ") + code);
        bool byAlternative = false;
        if (rs.isOpen() && rs.eof()) {
            rs = Abre_rst(select + QStringLiteral("alte_tdt = ") + code);
            byAlternative = true;
        }
        if (!rs.isOpen() || rs.eof())
            return Found{};
        const bool cancelled = !rs.isNull(2);
        // A type found by its alternative code shows its own code; a cancelled one keeps what was typed.
        return Found{true, cancelled, byAlternative && !cancelled ? rs.text(0).trimmed() : QString(), rs.text(1), {}};
    });
}

bool FrmTDAT::Vali_frm(const QString&)
{
    const bool area = !Area_tit().isEmpty();
    return rec.valid() && area;
}

bool FrmTDAT::Grab_frm(const QString& action)
{
    if (action == Act::Nuevo
        && !Grab_sql(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt) values (%1, %2)")
                         .arg(Lite_nrm(Area_trb->text()), Lite_nrm(Tipo_trb->text()))))
        return false;
    return Grab_rec(rec, action == Act::Nuevo ? QString(Act::Abrir) : action, where());
}

} // namespace velmor
