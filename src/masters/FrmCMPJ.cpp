#include "masters/FrmCMPJ.h"

#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmCMPJ::FrmCMPJ() : Form(QStringLiteral("FrmCMPJ"), QStringLiteral("COMPLEJIDADES"))
{
    Arma_bar({Act::ABM});
    Cmpj_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Cmpj_trb"), QStringLiteral("Código :")),
                       QStringLiteral("comp_cmp"), QStringLiteral("Complejidad"));

    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0);
    Nomb_trb = rec.bind(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_cmp"),
                        Bind::Required, QStringLiteral("Nombre"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 0);
    Obse_trb = rec.bind(addText(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_cmp"), Bind::Upper,
                        QStringLiteral("Observaciones"));
    grid.stretch(0);

    // Practices keep the complexity by its code: a deleted one only leaves them without it until
    // the code is given again, so "Eliminar" deletes without looking.
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    const auto sql = read.sql;
    read.sql = [sql](const QString& code) {
        Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
        return sql(code);
    };
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        Acti_vnt(QStringLiteral("FRID"), QString());
    };
    setCodeRead(read);
    Sele_foc(Cmpj_trb);
    setLookup(Cmpj_trb, [this] { Busq_abr(QStringLiteral("CMPJ"), Cmpj_trb, QString()); });
    Tabi_ord({Cmpj_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
