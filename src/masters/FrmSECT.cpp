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

namespace {

// The search of sectors by the typed phrase in their name.
const QString SearchTemplate = QStringLiteral(
    "select sect_sec as \"Código\", nomb_sec as \"Nombre\", obse_sec as \"Observaciones\" from [SECTORES_PRIN] "
    "where nomb_sec like #tecl# order by nomb_sec limit 1000");

} // namespace

FrmSECT::FrmSECT() : Form(QStringLiteral("FrmSECT"), QStringLiteral("SECTORES"))
{
    Arma_bar({QStringLiteral("ABM")});
    Sect_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Sect_trb"), QStringLiteral("Código :")),
                       QStringLiteral("sect_sec"), QStringLiteral("Sector"));

    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0);
    Nomb_trb = rec.bind(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_sec"),
                        Bind::Required, QStringLiteral("Nombre"));
    QGroupBox* cara = grid.frame(QStringLiteral("Cara_frm"), QStringLiteral("Características"), 1, 0);
    Soli_trb = rec.bind(addCheck(cara, QStringLiteral("Soli_trb"), QStringLiteral("Admite Solicitudes")),
                        QStringLiteral("soli_sec"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 2, 0);
    Obse_trb = rec.bind(addText(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_sec"), Bind::Upper,
                        QStringLiteral("Observaciones"));
    grid.stretch(0);

    // Professionals and users hold the sector's key, which no new sector takes again: a sector
    // still held is not deleted, or they would point at nothing.
    rec.keyRule(QStringLiteral("[PROFESIO_PRIN].sect_rgt,[USUARIOS_PRIN].sect_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Sect_trb);
    setLookup(Sect_trb, [this] { Busq_tec(KeyPlusMain, QString(), Sect_trb, SearchTemplate); });
    Tabi_ord({Sect_trb, Nomb_trb, Soli_trb, Obse_trb});
    resize(520, 280);
}

} // namespace velmor
