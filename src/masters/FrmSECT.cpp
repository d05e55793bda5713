/*
 * Builds the sector maintenance screen entirely in its constructor. Each box is created and tied
 * to a column of the one record, which is then handed to the base form. No method is overridden,
 * so reading, saving and deleting run through the inherited form and that record's bindings.
 */
#include "masters/FrmSECT.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmSECT::FrmSECT() : Form(QStringLiteral("FrmSECT"), QStringLiteral("SECTORES"))
{
    Arma_bar({Act::ABM});
    Sect_trb = rec.key(addCode(QStringLiteral("Sect_frm"), QStringLiteral("Sect_trb")), QStringLiteral("sect_sec"),
                       QStringLiteral("Sector"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_sec"), {0, 0}, Bind::Required);
    QGroupBox* cara = grid.frame(QStringLiteral("Cara_frm"), QStringLiteral("Características"), 1, 0);
    Soli_trb = rec.bind(addCheck(cara, QStringLiteral("Soli_trb"), QStringLiteral("Admite Solicitudes")),
                        QStringLiteral("soli_sec"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_sec"), {2, 0});
    grid.stretch(0);

    // Professionals and users hold the sector's key, which no new sector takes again: a sector
    // still held is not deleted, or they would point at nothing.
    rec.keyRule(QStringLiteral("[PROFESIO_PRIN].sect_rgt,[USUARIOS_PRIN].sect_rgt"));
    // Code, name, request mark and observations all sit in one row, so the record needs no extra
    // read or save step. A field kept in another table would need both.
    setRecord(rec, Nomb_trb);
    Sele_foc(Sect_trb);
    setLookup(Sect_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("SECT"), Sect_trb, QString()); });
    Tabi_ord({Sect_trb, Nomb_trb, Soli_trb, Obse_trb});
    resize(520, 280);
}

} // namespace velmor
