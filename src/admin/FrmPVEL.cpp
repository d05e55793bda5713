#include "admin/FrmPVEL.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/pictures.h"
#include "framework/startparams.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmor {

namespace {

const QString ProductRow = QStringLiteral(" where [PARAMETR_VELM].usua_pax='GENERALES'");

} // namespace

void FrmPVEL::Leer_par(int)
{
    const Recordset rs = Abre_rst(QStringLiteral("select * from [PARAMETR_VELM]") + ProductRow);
    if (!rs.isOpen())
        return; // the failure was told; the parameters in force stay
    auto& in = inicio();
    const bool row = !rs.eof();
    in.Mens_par = row && rs.field(QStringLiteral("mens_pax")).toInt() != 0;
    in.Fondo = row ? rs.field(QStringLiteral("fond_pax")).toByteArray() : QByteArray();
    if (in.startScreenChanged)
        in.startScreenChanged();
}

FrmPVEL::FrmPVEL() : Form(QStringLiteral("FrmPVEL"), QStringLiteral("PARÁMETROS DE VELMOR"))
{
    Arma_bar({QStringLiteral("&Abrir"), QStringLiteral("&Ver"), QStringLiteral("|"), QStringLiteral("Ace&ptar")});

    auto* grid = new QGridLayout(Datos());
    auto* nume = new QGroupBox(QStringLiteral("Num. de Pac."), Datos());
    auto* numeRow = new QHBoxLayout(nume);
    const char* options[] = {"Manual", "Automática"};
    for (int i = 0; i < 2; ++i) {
        Nume_trb_paci[i] = new QRadioButton(QString::fromUtf8(options[i]), nume);
        Nume_trb_paci[i]->setObjectName(QStringLiteral("Nume_trb_paci(%1)").arg(i));
        numeRow->addWidget(Nume_trb_paci[i]);
    }
    grid->addWidget(nume, 0, 0);
    auto* serv = new QGroupBox(QStringLiteral("Servidor"), Datos());
    Mens_trb = addCheck(serv, QStringLiteral("Mens_trb"), QStringLiteral("Mensajería"));
    Bloq_trb = addCheck(serv, QStringLiteral("Bloq_trb"), QStringLiteral("Bloqueos"));
    grid->addWidget(serv, 1, 0);
    auto* fond = new QGroupBox(QStringLiteral("Fondo de Ventana Principal"), Datos());
    const PictureField field = Imag_fld(fond, QStringLiteral("Fond_trb"), QStringLiteral("Fond_acc"), 100);
    Fond_trb = field.picture;
    Fond_acc = field.remove;
    grid->addWidget(fond, 0, 1, 2, 1);

    Tabi_ord({Nume_trb_paci[0], Nume_trb_paci[1]});
    setEntry(Datos(), Nume_trb_paci[0]);

    // The start form follows the stored values once the save has committed, the message poll
    // with them.
    connect(this, &Form::confirmed, this, [this] {
        Fond_trb->setProperty("Tag", QString());
        Fond_trb->clear();
        Leer_par(0);
        if (FrmMDIS* frame = FrmMDIS::instance())
            frame->startTimers();
    });
    resize(520, 300);
}

void FrmPVEL::actionSet(const QString& action)
{
    if (action != QLatin1String("Abrir") && action != QLatin1String("Ver"))
        return;
    const Recordset rs = Abre_rst(QStringLiteral("select * from [PARAMETR_VELM]") + ProductRow);
    const bool row = rs.isOpen() && !rs.eof();
    // A code no writer produces selects neither option; a Null switch shows off.
    const QString nume = row ? rs.text(QStringLiteral("nume_pax_paci")) : QStringLiteral("M");
    for (QRadioButton* r : Nume_trb_paci) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (nume.isEmpty() || nume == QLatin1String("M"))
        Nume_trb_paci[0]->setChecked(true);
    else if (nume == QLatin1String("A"))
        Nume_trb_paci[1]->setChecked(true);
    Bloq_trb->setChecked(!row || rs.field(QStringLiteral("bloq_pax")).toInt() != 0);
    Mens_trb->setChecked(!row || rs.field(QStringLiteral("mens_pax")).toInt() != 0);
    Fond_trb->setProperty("Tag", QString());
    Imag_crg(Fond_trb, row ? rs.field(QStringLiteral("fond_pax")).toByteArray() : QByteArray());
}

QStringList FrmPVEL::confirmedActions() const { return {QStringLiteral("Abrir")}; }

bool FrmPVEL::Grab_frm(const QString&)
{
    if (Rspt_sql(QStringLiteral("select usua_pax from [PARAMETR_VELM]") + ProductRow).isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PARAMETR_VELM] (usua_pax) values ('GENERALES')")))
        return false;
    const QString nume = Nume_trb_paci[0]->isChecked()   ? QStringLiteral("'M'")
                         : Nume_trb_paci[1]->isChecked() ? QStringLiteral("'A'")
                                                         : QStringLiteral("Null");
    if (!Grab_sql(QStringLiteral("update [PARAMETR_VELM] set nume_pax_paci=%1, bloq_pax=%2, mens_pax=%3, ")
                      .arg(nume, Bloq_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                           Mens_trb->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                  + Alta_sql() + ProductRow))
        return false;
    QString refusal;
    if (!Grab_img(Fond_trb, QStringLiteral("update [PARAMETR_VELM] set fond_pax=$1") + ProductRow, &refusal))
        return refusal.isEmpty() ? false : refuse(refusal);
    return true;
}

} // namespace velmor
