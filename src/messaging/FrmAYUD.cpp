#include "messaging/FrmAYUD.h"

#include "core/params.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/seams.h"
#include "framework/worklog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// One minute of help video for every 800000 bytes, rounded down.
constexpr qint64 BytesPerMinute = 800000;

QString titleOf(const QString& name)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    QString title = (blank < 0 ? name : name.mid(blank + 1)).toUpper();
    title.remove(QStringLiteral(".EXE"), Qt::CaseInsensitive);
    return title;
}

} // namespace

FrmAYUD::FrmAYUD() : Form(QStringLiteral("FrmAYUD"), QStringLiteral("AYUDAS MULTIMEDIA"))
{
    setWindowIcon(QApplication::windowIcon());
    list_ = Body_new<QTreeWidget>(QStringLiteral("Ayud_lvw"), 1);
    list_->setToolTip(QStringLiteral("Doble Clic para Visualizar la Ayuda"));
    list_->setRootIsDecorated(false);
    resize(twipsToPx(7440), twipsToPx(3360));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Ejec_ayu(); });
    Tabi_ord({list_});
}

void FrmAYUD::Llen_ayu()
{
    Cols_lvw(list_, QStringLiteral("|<Ayuda") + QString(131, QLatin1Char(' ')) + QStringLiteral("|Duración "));
    list_->hideColumn(0);
    const QString key = list_->property("Tag").toString();
    for (const QFileInfo& entry : helpEntries(key))
        Agre_lvw(list_, {entry.filePath(), titleOf(entry.fileName()),
                         QString::number(entry.size() / BytesPerMinute) + QStringLiteral(" Min.")});
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}

void FrmAYUD::Ejec_ayu()
{
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row)
        return;
    const QString path = row->text(0);
    if (path.contains(QStringLiteral(".AVI"), Qt::CaseInsensitive)) {
        // Videos play in the user's own player.
        if (!seams().shell(path))
            Mens_box(QStringLiteral("No se Localiza Windows Media Player en su Equipo, por Favor Instálelo !!"),
                     MB::Critical);
    } else {
        if (!par().Urgt_par.trimmed().isEmpty())
            Agre_trb(this, QStringLiteral("Ver"), row->text(1));
        // A help program runs by itself; any other entry opens with the desktop's program.
        const QFileInfo entry(path);
        if (entry.isFile() && entry.isExecutable())
            seams().startProgram(entry.absoluteFilePath(), {});
        else
            seams().shell(path);
    }
    close();
}

void FrmAYUD::Most_ayu(const QString& key)
{
    if (!key.isEmpty() && helpEntries(key).isEmpty())
        return;
    QDialog host(FrmMDIS::instance());
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* f = new FrmAYUD;
    f->list_->setProperty("Tag", key);
    layout->addWidget(f);
    host.setWindowTitle(f->windowTitle());
    host.setWindowIcon(f->windowIcon());
    host.setSizeGripEnabled(true);
    connect(f, &FrmAYUD::closed, &host, &QDialog::accept);
    runModal(&host);
}

void FrmAYUD::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Llen_ayu();
    list_->setFocus();
}

void FrmAYUD::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    if (e->isAccepted())
        emit closed();
}

bool FrmAYUD::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // No help of the help window.
        if (k == Qt::Key_F1)
            return true;
        if (watched == list_ && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            Ejec_ayu();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void installHelp(FrmMDIS* frame)
{
    frame->onHelp = [](const QString& key) { FrmAYUD::Most_ayu(key); };
}

} // namespace velmor
