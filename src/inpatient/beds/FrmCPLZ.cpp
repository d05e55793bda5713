/*
 * Draws a board of bed tiles for one bed type and day, and starts follow-up work on the patient of
 * a taken tile. Arma_tab reads the beds and makes a frame and a box for each in two parallel
 * lists, leaving the patient's key in the box's Tag. A double click copies that key to the hidden
 * Paci_trb and shows Acci_bar at the tile. The bar's actions and the note panel work from
 * Paci_trb, so the double click has to come first. Parametros doubles as the busy flag while a
 * board is built.
 */
#include "inpatient/beds/FrmCPLZ.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/formwait.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/opening.h"
#include "inpatient/queryform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

using namespace inpatient;

namespace {

// In twips. Tiles repeat every 1170 + 105 = 1275 across and every 645 + 105 = 750 down.
constexpr int TileWidth = 1170;
constexpr int TileHeight = 645;
constexpr int Gap = 105;

// These words are both the keys given to Tool_new and the values Acci_bar_Click compares, so the
// two uses must stay the same strings.
const QString Anotar = Act::Anotar;
const QString Vencimiento = Act::Vencimiento;
const QString Estudios = QStringLiteral("Solicitud de Estudios");
const QString Medicacion = QStringLiteral("Medicación");

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

// Whether the text is wider than the room the box shows it in.
bool cut(const QLineEdit* box, const QString& text)
{
    // initFrom does not fill the frame width, so it is set by hand. The box needs its final
    // geometry before this is asked.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // The box keeps two pixels of its own on each side of the text.
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4;
    return box->fontMetrics().horizontalAdvance(text) > room;
}

// Frames paint their window colour, boxes their base colour: a tile shows its state on both.
void paint(QWidget* w, int bgr)
{
    Colr_fnd(w, bgr);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorFromSystem(bgr));
    w->setPalette(p);
    // A child widget does not paint its Window colour by itself; without this the frame's palette
    // change would not show.
    w->setAutoFillBackground(true);
}

} // namespace

FrmCPLZ::FrmCPLZ() : Form(QStringLiteral("FrmCPLZ"), QStringLiteral("CONSULTA DE SITUACIÓN DE PLAZAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Actualizar});
    // The bar builds the board: it sets no action of a data form.
    disconnect(Comm_bar(), &CommandBar::chosen, this, &Form::choose);
    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString& word) {
        if (word == Act::Actualizar)
            Arma_tab();
    });

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    Tpla_cbx = filters.field<QComboBox>(QStringLiteral("Tpla_cbx"), QStringLiteral("Tipo de Plaza"), {0, 0});
    Fech_trb = filters.field<QDateEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1});
    filters.stretch(0);
    Paci_trb = Hide_box(Parametros, QStringLiteral("Paci_trb"));
    addToBody(Parametros);

    QGroupBox* datos = Datos();
    datos->setTitle(QString());
    datos->setEnabled(true);
    growFrame(datos);

    // The tiles stand where the board puts them: Datos has no layout.
    auto* frame0 = Ctrl_new<QGroupBox>(datos, QStringLiteral("Plaz_frm(0)"));
    frame0->setGeometry(twipsRect(0, 210, TileWidth, TileHeight));
    frame0->hide();
    auto* box0 = Ctrl_new<QLineEdit>(frame0, QStringLiteral("Plaz_trb(0)"));
    box0->setGeometry(twipsRect(52, 262, 1065, 330));
    box0->setEnabled(false);
    box0->hide();
    // Element 0 fills the first place in both lists, so bed i of the board is index i in each and
    // the loops over tiles start at 1.
    Plaz_frm << frame0;
    Plaz_trb << box0;

    Acci_bar =
        Tool_new(datos, QStringLiteral("Acci_bar"), {Anotar, Act::VerComprobante, Vencimiento, Estudios, Medicacion},
                 [this](const QString& key) { Acci_bar_Click(key); });
    // Paired with the buttons by position: a change in the order of the keys above needs the same
    // change here.
    const QStringList tips{QStringLiteral("Novedades"), QStringLiteral("Historia Clínica"),
                           QStringLiteral("Indicaciones"), Estudios, Medicacion};
    const QList<QAction*> actions = Acci_bar->actions();
    for (int i = 0; i < actions.size() && i < tips.size(); ++i)
        actions[i]->setToolTip(tips[i]);
    // With no layout in Datos, nothing else gives the bar its size.
    Acci_bar->adjustSize();
    Acci_bar->hide();

    const NewsFrame n = Arma_nov(datos, QStringLiteral("Confirmar"), QStringLiteral("Cerrar"),
                                 [this](int index) { Nove_acc_Click(index); });
    Nove_frm = n.Nove_frm;
    Nove_trb = n.Nove_trb;
    Nove_acc0 = n.Nove_acc0;
    Nove_acc1 = n.Nove_acc1;
    Nove_frm->setGeometry(twipsRect(210, 420, 6000, 2400));

    Tabi_ord({Tpla_cbx, Fech_trb, Nove_trb, Nove_acc0, Nove_acc1});
    Fech_trb->setDate(seams().now().date());
    Llen_tpl(Tpla_cbx);
    // Connected after Llen_tpl, so filling the combo does not run the handler.
    connect(Tpla_cbx, &QComboBox::currentIndexChanged, this, [this] { Tpla_cbx_Click(); });
    resize(twipsToPx(12600), twipsToPx(7800));
}

bool FrmCPLZ::running() const { return !Parametros->isEnabled(); }

bool FrmCPLZ::eventFilter(QObject* watched, QEvent* e)
{
    // Arma_tab processes events while it builds, so a key can arrive halfway; the running() test
    // keeps it from starting a second build over the same lists.
    if (watched != Nove_trb && Tecl_act(this, watched, e) && !running())
        Arma_tab();
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 1; i < Plaz_frm.size(); ++i)
            if (watched == Plaz_frm[i] || watched == Plaz_trb[i]) {
                // The frame and its box lead to the same tile number, and the event ends here.
                Plaz_frm_DblClick(i);
                return true;
            }
    // The note keeps what is typed as typed: Enter stays in the text.
    return watched != Nove_trb && Form::eventFilter(watched, e);
}

void FrmCPLZ::Tpla_cbx_Click()
{
    // The tiles of the former type are hidden, not deleted: the lists keep their size until the
    // next build calls clearTiles.
    for (int i = int(Plaz_frm.size()) - 1; i >= 1; --i) {
        Plaz_frm[i]->hide();
        Plaz_trb[i]->hide();
    }
}

void FrmCPLZ::clearTiles()
{
    // The box goes first because it is a child of its frame: deleting the frame would destroy the
    // box too and leave a dangling pointer in Plaz_trb. Element 0 stays.
    while (Plaz_frm.size() > 1) {
        delete Plaz_trb.takeLast();
        delete Plaz_frm.takeLast();
    }
}

int FrmCPLZ::tilesPerRow() const
{
    // Widest limit first. A window of 12600 twips gets 9 tiles, which span 9 * 1275 - 105 = 11370;
    // below 12000 twips it gets 7.
    const int w = pxToTwips(width());
    return w >= 19200 ? 14 : w >= 15360 ? 11 : w >= 12000 ? 9 : 7;
}

void FrmCPLZ::Arma_tab()
{
    // Leaves before the busy state is set, so there is nothing to undo.
    if (Codi_cbx(Tpla_cbx).isEmpty())
        return;
    Parametros->setEnabled(false);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // The bar stands at a tile that clearTiles is about to delete.
    Acci_bar->hide();
    clearTiles();
    // Read once, so resizing the window during the build cannot change the row length halfway.
    const int perRow = tilesPerRow();
    const QDate day = Fech_trb->date();
    const QList<BoardBed> beds = boardBeds(Codn_cbx(Tpla_cbx), day);
    QWidget* datos = Datos();
    int c = 0;
    int r = 0;
    for (int i = 1; i <= beds.size(); ++i) {
        const BoardBed& b = beds[i - 1];
        auto* frame = Ctrl_new<QGroupBox>(datos, QStringLiteral("Plaz_frm(%1)").arg(i), b.name);
        // With 9 per row, bed 2 stands at left 1275, top 210, and bed 10 opens the second row at
        // left 0, top 750 + 210 = 960.
        frame->setGeometry(twipsRect((TileWidth + Gap) * c, (TileHeight + Gap) * r + 210, TileWidth, TileHeight));
        frame->setProperty("Tag", b.key);
        auto* box = Ctrl_new<QLineEdit>(frame, QStringLiteral("Plaz_trb(%1)").arg(i));
        box->setGeometry(twipsRect(52, 262, 1065, 330));
        box->setReadOnly(true);
        box->setEnabled(false);
        // An empty Tag means no patient; Plaz_frm_DblClick ignores such a tile.
        box->setProperty("Tag", QString());
        box->hide();
        frame->installEventFilter(this);
        // A child made after its parent is on screen stays hidden until shown. Lowering it keeps
        // the new tile beneath Acci_bar and Nove_frm, its siblings in Datos.
        frame->show();
        frame->lower();
        Plaz_frm << frame;
        Plaz_trb << box;
        // The occupant is looked up just for beds with something taken. If none is found, the tile
        // keeps its empty Tag and hidden box.
        if (b.taken > 0)
            if (const std::optional<Occupant> o = boardOccupant(b.key, day)) {
                frame->setToolTip(o->name);
                box->setProperty("Tag", o->patient);
                // Shown from its start; a diagnosis the tile cuts is read whole in its tip.
                box->setText(o->diagnosis);
                if (cut(box, o->diagnosis))
                    box->setToolTip(o->diagnosis);
                box->show();
            }
        // Colour 0 leaves the tile in its default colours.
        if (const int colour = boardColour(b)) {
            paint(frame, colour);
            paint(box, colour);
        }
        // Lets the tiles appear as they are made. It also lets user events in, which is why
        // Parametros is disabled during the loop.
        QApplication::processEvents();
        ++c;
        if (i % perRow == 0) {
            c = 0;
            ++r;
        }
    }
    // Datos has no layout to work out its height. With 9 per row, 10 beds end with r = 1 and get
    // 750 * 2 + 420 = 1920 twips, past the second row's lower edge at 1605.
    datos->setMinimumHeight(twipsToPx((TileHeight + Gap) * (r + 1) + 420));
    Acti_vnt(QStringLiteral("F"), QString());
    Parametros->setEnabled(true);
}

void FrmCPLZ::Plaz_frm_DblClick(int i)
{
    // Refuses the template at 0 as well as numbers past the last build.
    if (i < 1 || i >= Plaz_frm.size())
        return;
    const QString patient = Plaz_trb[i]->property("Tag").toString();
    if (patient.isEmpty())
        return;
    QGroupBox* tile = Plaz_frm[i];
    // The bar sits 210 twips above the tile; for the first row, which starts at 210, that is the
    // top of Datos.
    Acci_bar->move(tile->x(), tile->y() - twipsToPx(210));
    Paci_trb->setText(patient);
    // The tile's tip is the occupant's name, put there by Arma_tab.
    Nove_frm->setTitle(QStringLiteral("Novedades  ") + tile->title() + QStringLiteral("    (") + tile->toolTip()
                       + QLatin1Char(')'));
    Acci_bar->show();
    Acci_bar->raise();
}

QString FrmCPLZ::patientNumber() const
{
    // Paci_trb holds paci_rgt, while the forms opened from the bar are handed paci_pac, so the key
    // is translated here.
    return Rspt_sql(
        QStringLiteral("select paci_pac from [PACIENTE_PRIN] where paci_rgt = %1").arg(Lite_rgt(Paci_trb->text())));
}

void FrmCPLZ::Acci_bar_Click(const QString& key)
{
    Acci_bar->setProperty("Tag", key);
    // The note is saved under the key in Paci_trb, so this branch needs no patient number and
    // leaves before the query.
    if (key == Anotar) {
        Nove_frm->raise();
        Nove_frm->show();
        Nove_trb->setFocus();
        return;
    }
    // Read before any form opens: after Espe_frm the code uses local values and the opened form,
    // no member of this one.
    const QString number = patientNumber();
    const QPointer<QObject> self(this);
    if (key == Act::VerComprobante) {
        Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), number, Act::Ver);
    } else if (key == Vencimiento) {
        const QPointer<Form> opened = Abre_frm(QStringLiteral("FrmINDI"), {}, {}, Act::Nuevo, true);
        // Cierre() is ticked before the wait, so the pointer needs its own test first.
        if (!opened)
            return;
        opened->Cierre()->setChecked(true);
        Form* f = Espe_frm(self, opened);
        if (!f)
            return;
        if (auto* patients = f->findChild<QComboBox*>(QStringLiteral("Paci_cbx"))) {
            Sele_cbx(patients, number);
            // The patient is fixed to the one of the tile.
            patients->setEnabled(false);
        }
    } else if (key == Estudios || key == Medicacion) {
        Form* opened =
            Abre_frm(key == Estudios ? QStringLiteral("FrmESTU") : QStringLiteral("FrmRECE"), {}, {}, Act::Nuevo, true);
        Form* f = Espe_frm(self, opened);
        if (!f)
            return;
        if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Paci_trb"))) {
            box->setFocus();
            box->setText(number);
            // Tab reads the patient as the user's leaving the box would.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(box, &tab);
            // sendEvent returns after the key is handled, so the box is still editable when Tab
            // reads it and is locked afterwards.
            box->setReadOnly(true);
        }
    }
}

void FrmCPLZ::Nove_acc_Click(int index)
{
    // A note of blanks alone is not saved, yet the panel closes and empties just the same, as it
    // does for button 1.
    if (index == 0 && !plainText(Nove_trb).trimmed().isEmpty())
        Grab_nov(Paci_trb->text().toInt(), plainText(Nove_trb), richText(Nove_trb), par().Urgt_par, par().Usua_par);
    Nove_frm->hide();
    Nove_trb->clear();
}

} // namespace velmor
