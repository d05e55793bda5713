/*
 * Keeps document templates as records with a file body. A double click on Deta_trb merely
 * remembers a path in its Tag and shows an icon; Grab_frm reads that file and stores its bytes
 * once the record itself is saved. In the other direction, Plnt_lee fills the fields from a row
 * and writes the stored body to the temporary folder, under the name Arch_pln builds.
 */
#include "reports/FrmPLNT.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "reports/logic/templates.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

// Goes by the last suffix alone, in any case, and never opens the file: "ventas.v2.XLSX" is "XLT".
// Whatever is not recognised as a spreadsheet, a name without suffix included, becomes "DOT".
QString Tipo_pln(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.startsWith(QLatin1String("xl")) || suffix == QLatin1String("ods") || suffix == QLatin1String("ots"))
        return QStringLiteral("XLT");
    return QStringLiteral("DOT");
}

QString Arch_pln(const QString& code, const QString& kind)
{
    QString name;
    // Everything but letters, digits, "_" and "-" turns into "_", so no separator or dot of the
    // code reaches the path: "../A 1" of kind "XLT" gives "___A_1.xlt".
    for (const QChar c : code.trimmed())
        name += c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ? c : QChar(u'_');
    // A blank code would otherwise leave a name made of the suffix alone.
    if (name.isEmpty())
        name = QStringLiteral("_");
    return QDir(par().Temp_par).filePath(name + QLatin1Char('.') + kind.toLower());
}

FrmPLNT::FrmPLNT() : Form(QStringLiteral("FrmPLNT"), QStringLiteral("PLANTILLAS"))
{
    Arma_bar({Act::ABM});
    Plnt_trb = rec.key(addCode(QStringLiteral("Plnt_frm"), QStringLiteral("Plnt_trb")), QStringLiteral("plnt_pln"),
                       QStringLiteral("Plantilla"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pln"), {0, 0, 1, 2}, Bind::Required);
    Impr_trb = grid.field<QLineEdit>(rec, QStringLiteral("Impr_trb"), QStringLiteral("Impresora por Omisión"),
                                     QStringLiteral("impr_pln"), {1, 0});
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_pln"), {1, 1});
    QGroupBox* deta = grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Plantilla"), 0, 2, 2, 1, Lay::Stack);
    Deta_trb = Ctrl_new<QLabel>(deta, QStringLiteral("Deta_trb"), QString());
    Deta_trb->setToolTip(QStringLiteral("Presione Doble Click para Seleccionar Plantilla"));
    Deta_trb->setMinimumSize(36, 36);
    Deta_trb->installEventFilter(this);
    grid.stretch(0);

    // Tax-liquidation and voucher types name a template by its code; document types keep its
    // key and do not hold it back.
    rec.rule(QStringLiteral("[PLANTILL_PRIN].plnt_pln,"),
             QStringLiteral("[TIPOLIQI_PRIN].plnt_tli,[TIPOVOUC_PRIN].plnt_tvo,"));
    setRecord(rec, Nomb_trb);
    // Starts from the record's usual code read and replaces two parts. Plnt_lee calls rec.read
    // itself, so the bound fields are still filled.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Plnt_lee(row); };
    read.normalise = [](const QString& typed) { return Plnt_cod(typed); };
    setCodeRead(read);
    Sele_foc(Plnt_trb);
    setLookup(Plnt_trb, [this] { Busq_abr(QString(), Plnt_trb, Plnt_bus()); });
    connect(this, &Form::confirmed, this, [this] { showKind(QString()); });
    Tabi_ord({Plnt_trb, Nomb_trb, Impr_trb, Obse_trb});
    resize(twipsToPx(7800), twipsToPx(2900));
}

// Keeps icon and "Tipo" property in step; an empty kind clears both, and a kind other than "XLT"
// gets the document icon.
void FrmPLNT::showKind(const QString& kind)
{
    if (kind.isEmpty())
        Deta_trb->clear();
    else
        Deta_trb->setPixmap(QIcon::fromTheme(kind == QLatin1String("XLT") ? QStringLiteral("x-office-spreadsheet")
                                                                          : QStringLiteral("x-office-document"))
                                .pixmap(32, 32));
    Deta_trb->setProperty("Tipo", kind);
}

void FrmPLNT::Plnt_lee(const Recordset* row)
{
    rec.read(row);
    // Cleared before the early returns below, so a new code, or one without a stored body, does
    // not keep the icon of the previous template.
    showKind(QString());
    if (!row)
        return;
    const StoredTemplate stored = Plnt_det(Plnt_trb->text());
    if (!stored.found)
        return;
    const QString& kind = stored.kind;
    const QByteArray& body = stored.body;
    if (body.isEmpty())
        return;
    // The icon falls back to "DOT" for an unknown kind, while the file name keeps the stored kind
    // as its suffix and uses "DOT" just when that is empty.
    showKind(kind == QLatin1String("XLT") ? kind : QStringLiteral("DOT"));
    QFile file(Arch_pln(Plnt_trb->text(), kind.isEmpty() ? QStringLiteral("DOT") : kind));
    // Truncating matters when the file exists already: a shorter body would otherwise keep the
    // tail of the longer one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(body);
}

void FrmPLNT::Deta_trb_DblClick()
{
    const QString file = seams().openFile(
        QString(), par().Plan_par,
        QStringLiteral(
            "Plantillas de Hoja de Cálculo (*.xlt *.xltx *.xlsx *.ots);;Plantillas de Documento (*.dot *.dotx *.ott)"));
    // A cancelled dialog leaves an earlier pick as it was.
    if (file.isEmpty())
        return;
    Deta_trb->setProperty("Tag", file);
    showKind(Tipo_pln(file));
}

bool FrmPLNT::eventFilter(QObject* watched, QEvent* e)
{
    // QLabel has no double-click signal, so the event is caught through the filter installed in
    // the constructor.
    if (watched == Deta_trb && e->type() == QEvent::MouseButtonDblClick) {
        Deta_trb_DblClick();
        return true;
    }
    return Form::eventFilter(watched, e);
}

bool FrmPLNT::Grab_frm(const QString& action)
{
    // The record goes first; the body follows separately under the same code, so a refused record
    // stores no body.
    if (!Grab_rec(rec, action))
        return false;
    const QString path = Deta_trb->property("Tag").toString();
    // Saving without a new pick leaves the stored body alone, as when just the name or the printer
    // is changed.
    if ((action != Act::Nuevo && action != Act::Abrir) || path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("No se Puede Leer la Plantilla Elegida (") + path + QStringLiteral(") !!"));
    if (!Plnt_grb(Plnt_trb->text(), Tipo_pln(path), file.readAll()))
        return false;
    // Forgotten only after the body is stored: a failed attempt can be repeated with the same
    // pick, and the next record saved does not receive this file.
    Deta_trb->setProperty("Tag", QString());
    return true;
}

} // namespace velmor
