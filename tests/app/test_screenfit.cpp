// Every form of the build works on a 1366x768 screen: what does not fit the frame's room
// scrolls, so each of its controls can be brought into view.
#include "admin/FrmCLAV.h"
#include "admin/FrmMENU.h"
#include "admin/dispatch.h"
#include "app/masterwalk.h"
#include "app/program.h"
#include "framework/bindings.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace velmor::test {
namespace {

bool partOfAnother(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Scrolled to, the control's top-left corner (the middle of a side larger than the view) lies
// in the view of each of its parents up to the frame's room.
bool reachable(Form* form, QWidget* w, QWidget* room)
{
    QScrollArea* body = form->bodyArea();
    const QSize view = body->viewport()->size();
    QPoint corner(qMin(4, w->width() / 2), qMin(4, w->height() / 2));
    if (body->widget()->isAncestorOf(w)) {
        body->ensureWidgetVisible(w, 0, 0);
        if (w->width() > view.width())
            corner.setX(w->width() / 2);
        if (w->height() > view.height())
            corner.setY(w->height() / 2);
    }
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(w->mapTo(p, corner)))
            return false;
        if (p == room)
            return true;
    }
    return false;
}

class ScreenFit : public FormTest {
protected:
    // Opens the form of every menu code of the build, once each, in a frame maximised on a
    // 1366x768 screen (the desktop's panel and the title bar take some 70 pixels; the frame
    // shows its status bar), and hands it to `check` as it opens and on each page of its tabs.
    void everyForm(const std::function<void(Form*)>& check)
    {
        registerProgramForms();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        fixture::documentAreas();
        frame->statusBar()->show();
        frame->resize(1366, 768 - 70);
        pump();
        QSet<QString> seen;
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
                continue;
            seen.insert(r.formClass);
            SCOPED_TRACE((r.code + QLatin1Char(' ') + r.formClass).toStdString());
            const QList<Form*> before = frame->forms();
            Abre_prs(r.code);
            pump();
            Form* form = nullptr;
            for (Form* f : frame->forms())
                if (!before.contains(f))
                    form = f;
            ASSERT_TRUE(form);
            QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
            tabs.prepend(nullptr); // the form as it opens
            for (QTabWidget* tab : tabs) {
                for (int page = 0; page < (tab ? tab->count() : 1); ++page) {
                    if (tab)
                        tab->setCurrentIndex(page);
                    pump();
                    check(form);
                }
            }
            form->Cier_frm();
            pump();
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("FrmUSUA")));
    }
};

TEST_F(ScreenFit, EveryControlOfEveryFormCanBeReachedAt1366x768)
{
    everyForm([this](Form* form) {
        QWidget* room = frame->area()->viewport();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->width() == 0
                || w->height() == 0 || partOfAnother(w, form))
                continue;
            EXPECT_TRUE(reachable(form, w, room)) << name.toStdString();
        }
    });
}

// A form that had the frame's width to open at needs no horizontal bar, also where its height
// was cut to the room and its body scrolls down.
TEST_F(ScreenFit, AFormWithRoomToItsSideNeedsNoHorizontalBar)
{
    everyForm([this](Form* form) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub || sub->width() >= frame->area()->viewport()->width())
            return;
        EXPECT_FALSE(form->bodyArea()->horizontalScrollBar()->isVisible())
            << form->objectName().toStdString() << " " << sub->width() << "x" << sub->height();
    });
}

// A frame the form shows later (a panel for an action, the attributes of a chosen row) asks its
// window for the width it needs as the opening did: with room to its side the window grows, and
// the frame lies inside it with no horizontal bar.
TEST_F(ScreenFit, AFrameShownLaterWidensItsWindowWhereThereIsRoom)
{
    everyForm([this](Form* form) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        const int room = frame->area()->viewport()->width();
        if (!sub || sub->isMaximized() || form->bodyArea()->horizontalScrollBar()->isVisible())
            return;
        QWidget* body = form->bodyArea()->widget();
        for (QGroupBox* later : body->findChildren<QGroupBox*>()) {
            if (!later->isHidden() || later->objectName().isEmpty() || !later->parentWidget()->isVisible())
                continue;
            // The window widens once the body's layout and then its scroll bars have taken the frame.
            later->show();
            pump();
            pump();
            if (sub->width() < room) {
                EXPECT_FALSE(form->bodyArea()->horizontalScrollBar()->isVisible())
                    << later->objectName().toStdString() << " in " << form->objectName().toStdString();
            }
            later->hide();
            pump();
        }
    });
}

// A panel that a form opens for an action (a frame hidden until then, holding entry fields or
// buttons) comes into view whole with the focus in its first field, on a 1366x768 screen with
// the form maximised: the frame shown, its first field given the focus, as the forms do.
TEST_F(ScreenFit, EveryPanelComesIntoViewWithItsFirstField)
{
    everyForm([this](Form* form) {
        if (!frame->area()->activeSubWindow() || frame->area()->activeSubWindow()->widget() != form)
            return;
        frame->area()->activeSubWindow()->showMaximized();
        pump();
        QWidget* body = form->bodyArea()->widget();
        for (QGroupBox* panel : body->findChildren<QGroupBox*>()) {
            if (!panel->isHidden() || panel->objectName().isEmpty() || !panel->parentWidget()->isVisible())
                continue;
            QWidget* first = nullptr;
            for (QWidget* w : panel->findChildren<QWidget*>())
                if (!w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !partOfAnother(w, form)) {
                    first = w;
                    break;
                }
            if (!first)
                continue;
            SCOPED_TRACE(panel->objectName().toStdString());
            form->bodyArea()->verticalScrollBar()->setValue(0);
            panel->show();
            first->setFocus();
            pump();
            const QRect view(form->bodyArea()->viewport()->mapToGlobal(QPoint()), form->bodyArea()->viewport()->size());
            const QRect room(frame->area()->viewport()->mapToGlobal(QPoint()), frame->area()->viewport()->size());
            const QRect seen = view & room;
            QList<QWidget*> parts{panel};
            for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
                if (b->isVisible())
                    parts << b;
            for (QWidget* w : parts)
                EXPECT_TRUE(seen.contains(QRect(w->mapToGlobal(QPoint()), w->size())))
                    << w->objectName().toStdString() << " " << w->width() << "x" << w->height() << " in "
                    << seen.width() << "x" << seen.height();
            panel->hide();
            pump();
        }
    });
}

// Every box of every item-entry panel of the build reads from its start, however narrow it is:
// a text the program writes into it while the keyboard is elsewhere (a row opened, a look-up's
// answer), and one the keyboard reaches with Tab, taken whole. A figure, right-aligned, reads
// from its end. Each panel on a 1366x768 screen, opened on the page that holds it.
TEST_F(ScreenFit, EveryEntryPanelShowsWhatItHoldsFromTheStartOfEachBox)
{
    static const QRegularExpression panelName(QStringLiteral("_act(\\(\\d+\\))?$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    QStringList faults;
    int walked = 0, tabbed = 0;
    // The keyboard's focus is given in the active window only.
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    everyForm([&](Form* form) {
        QWidget* neutral = form->Situacion();
        for (QGroupBox* panel : form->bodyArea()->widget()->findChildren<QGroupBox*>()) {
            const QString where = form->objectName() + QLatin1Char(' ') + panel->objectName();
            if (!panelName.match(panel->objectName()).hasMatch() || !panel->parentWidget()->isVisible()
                || seen.contains(where))
                continue;
            seen.insert(where);
            // The panel as an action opens it: the form's data open to the keyboard.
            const bool hidden = panel->isHidden(), closed = !form->Datos()->isEnabled();
            form->Datos()->setEnabled(true);
            panel->show();
            pump();
            for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
                if (box->objectName().isEmpty() || !box->isVisible() || partOfAnother(box, form)
                    || (box->alignment() & Qt::AlignRight) || !box->inputMask().isEmpty())
                    continue;
                QStyleOptionFrame option;
                option.initFrom(box);
                const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
                QString text;
                while (text.size() < box->maxLength() && box->fontMetrics().horizontalAdvance(text) <= room)
                    text += QStringLiteral("PALABRA ");
                text = text.left(box->maxLength());
                if (box->fontMetrics().horizontalAdvance(text) <= room)
                    continue; // the box shows whatever it holds whole
                ++walked;
                const QString name = where + QLatin1Char(' ') + box->objectName();
                toldWhile([&] {
                    if (neutral)
                        neutral->setFocus(Qt::OtherFocusReason);
                    pump();
                    box->setText(text);
                    pump();
                });
                if (box->cursorPosition() > 0)
                    faults << name + QStringLiteral(": written, shown from ") + QString::number(box->cursorPosition());
                if (box->isReadOnly() || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus))
                    continue;
                toldWhile([&] {
                    box->setFocus(Qt::TabFocusReason);
                    pump();
                });
                tabbed += box->hasFocus() ? 1 : 0;
                if (box->hasFocus() && box->cursorPosition() > 0
                    && (!box->hasSelectedText() || box->selectedText() == box->text()))
                    faults << name + QStringLiteral(": reached with Tab, shown from ")
                                  + QString::number(box->cursorPosition());
                toldWhile([&] {
                    if (neutral)
                        neutral->setFocus(Qt::OtherFocusReason);
                    pump();
                });
            }
            if (hidden)
                panel->hide();
            if (closed)
                form->Datos()->setEnabled(false);
            pump();
        }
    });
    EXPECT_TRUE(seen.contains(QStringLiteral("FrmLPRD Arti_act")))
        << QStringList(seen.begin(), seen.end()).join(u' ').toStdString();
    EXPECT_GT(walked, 0);
    EXPECT_GT(tabbed, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every box that shows a master's name beside its code holds the longest name its column takes,
// in the window as it opens at 1366x768 and maximised: the headers', the queries' and the masters'
// "Nomb_trb_enti", the entity's name in the values panels, and the journal entry's folder. A
// frame the form shows by its mode or action is shown as the form would.
TEST_F(ScreenFit, EveryNameBoxBesideACodeHoldsTheLongestNameItsColumnTakes)
{
    const struct {
        QRegularExpression boxes; // "<form> <box>"
        QString longest;
    } names[] = {
        {QRegularExpression(QStringLiteral("^\\w+ (Nomb_trb_enti|Valo_dat\\(4\\)|Vaco_dat\\(4\\))$")),
         QString(Long_col(QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent")), u'N')},
        {QRegularExpression(QStringLiteral("^FrmASIE Nomb_trb_carp$")),
         QString(Long_col(QStringLiteral("CARPETAS_PRIN"), QStringLiteral("nomb_cpt")), u'N')},
    };
    QSet<QString> seen;
    QStringList faults;
    everyForm([&](Form* form) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const QString where = form->objectName() + QLatin1Char(' ') + box->objectName();
            const auto name = std::find_if(std::begin(names), std::end(names),
                                           [&](const auto& n) { return n.boxes.match(where).hasMatch(); });
            if (name == std::end(names) || seen.contains(where))
                continue;
            const QString& longest = name->longest;
            QList<QWidget*> shown;
            for (QWidget* p = box; p && p != form; p = p->parentWidget())
                if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) {
                    p->show();
                    shown << p;
                }
            pump();
            if (box->isVisible()) {
                seen.insert(where);
                auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
                for (const bool maximised : {false, true}) {
                    if (maximised && sub)
                        sub->showMaximized();
                    pump();
                    QStyleOptionFrame option;
                    option.initFrom(box);
                    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
                    const int room = box->style()
                                         ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                         .adjusted(2, 0, -2, 0)
                                         .width();
                    if (room < box->fontMetrics().horizontalAdvance(longest))
                        faults << where + (maximised ? QStringLiteral(" maximised") : QString()) + QStringLiteral(": ")
                                      + QString::number(room) + QStringLiteral(" px of ")
                                      + QString::number(box->fontMetrics().horizontalAdvance(longest));
                }
                if (sub)
                    sub->showNormal();
            }
            for (QWidget* w : shown)
                w->hide();
            pump();
        }
    });
    for (const char* box :
         {"FrmGENE Nomb_trb_enti", "FrmGENE Valo_dat(4)", "FrmCCTE Nomb_trb_enti", "FrmASIE Nomb_trb_carp"})
        EXPECT_TRUE(seen.contains(QLatin1String(box))) << box << " not reached";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The widths the layouts give in twips hold what they show in the font the program draws
// with: the headings of every list and grid, a date under a "Fecha" heading, the choices of
// every combo.
void headingsFit(const Form* form)
{
    for (QHeaderView* header : form->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisible())
            continue;
        const QAbstractItemModel* model = header->model();
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QWidget* list = header->parentWidget();
        const int cellMargin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            const int room = header->sectionSize(c);
            EXPECT_LE(header->fontMetrics().horizontalAdvance(heading) + margin, room)
                << list->objectName().toStdString() << " \"" << heading.toStdString() << "\"";
            if (heading.startsWith(QLatin1String("Fecha"))) {
                EXPECT_LE(list->fontMetrics().horizontalAdvance(QStringLiteral("28/12/2026")) + cellMargin, room)
                    << list->objectName().toStdString() << " \"" << heading.toStdString() << "\"";
            }
        }
    }
}

TEST_F(ScreenFit, HeadingsDatesAndChoicesAreNotCut)
{
    everyForm([](Form* form) {
        headingsFit(form);
        for (QComboBox* combo : form->findChildren<QComboBox*>()) {
            if (combo->objectName().isEmpty() || !combo->isVisible())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), room)
                    << combo->objectName().toStdString() << " \"" << combo->itemText(i).toStdString() << "\"";
        }
    });
}

// A tax book's own columns, laid out when its type is chosen, show their headings whole: the
// delivered books' net and tax columns of each rate.
TEST_F(ScreenFit, ATaxBooksColumnsShowTheirHeadingsWhole)
{
    registerProgramForms();
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    // The purchases' book as an environment is delivered with it.
    for (
        const char* sql :
        {"delete from [TIPOLIQI_COLU] where tlqi_tlc = 'ZP01'", "delete from [TIPOLIQI_PRIN] where tlqi_tli = 'ZP01'",
         "insert into [TIPOLIQI_PRIN] (tlqi_tli, nomb_tli, acot_tli, reng_tli) values ('ZP01', 'LIBRO I.V.A. COMPRAS', "
         "0, 50)",
         "insert into [TIPOLIQI_COLU] (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc) values ('ZP01', 1, 'NETO GRAVADO 21 %', "
         "1400), ('ZP01', 2, 'I.V.A. 21 %', 1200), ('ZP01', 3, 'NETO GRAVADO 10,5 %', 1400), ('ZP01', 4, 'I.V.A. 10,5 %', "
         "1200)"})
        ASSERT_TRUE(Grab_sql(QLatin1String(sql))) << sql;
    frame->resize(1366, 768 - 70);
    Abre_prs(QStringLiteral("RNAC"));
    pump();
    Form* f = frame->forms().isEmpty() ? nullptr : frame->forms().last();
    ASSERT_TRUE(f && f->objectName() == QLatin1String("FrmLIQI"));
    qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
    choose(f, QStringLiteral("Nuevo"));
    pump();
    auto* types = f->findChild<QComboBox*>(QStringLiteral("Tlqi_cbx"));
    ASSERT_TRUE(types);
    ASSERT_GT(types->count(), 0);
    for (int i = 0; i < types->count(); ++i) {
        SCOPED_TRACE(types->itemText(i).toStdString());
        types->setCurrentIndex(i);
        pump();
        headingsFit(f);
    }
    f->Cier_frm(CloseReason::Program);
    pump();
    Grab_sql(QStringLiteral("delete from [TIPOLIQI_COLU] where tlqi_tlc = 'ZP01'"));
    Grab_sql(QStringLiteral("delete from [TIPOLIQI_PRIN] where tlqi_tli = 'ZP01'"));
}

// A text box is never held narrower than the text it takes: an account's name as a clinic types
// it, cut to the box's length, fits the widest the box may be.
TEST_F(ScreenFit, ABoxMayBeAsWideAsTheTextItTakes)
{
    const QString typed = QStringLiteral("PRESTACIONES Y VENTAS");
    everyForm([&typed](Form* form) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            // A box without a length of its own (a date, a code the form checks) is sized by its kind.
            if (box->objectName().isEmpty() || !box->isVisible() || partOfAnother(box, form)
                || box->maxLength() == QLineEdit().maxLength())
                continue;
            const QString text = typed.left(box->maxLength());
            QStyleOptionFrame option;
            option.initFrom(box);
            const int room =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).adjusted(2, 0, -2, 0).width()
                + box->maximumWidth() - box->width();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(text), room)
                << box->objectName().toStdString() << " holds " << box->maxLength() << " at most "
                << box->maximumWidth() << " px";
        }
    });
}

// The captions of labels, check boxes, option and push buttons are shown whole in the font the
// program draws with: none is laid out narrower than its text.
TEST_F(ScreenFit, CaptionsAreShownWhole)
{
    everyForm([](Form* form) {
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w);
                label && !label->wordWrap() && label->textFormat() != Qt::RichText)
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            if (text.trimmed().isEmpty() || !w->isVisible() || w->width() == 0 || partOfAnother(w, form))
                continue;
            EXPECT_GE(w->width(), w->minimumSizeHint().width())
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " \"" << text.toStdString()
                << "\" " << w->width() << " < " << w->minimumSizeHint().width();
        }
    });
}

// A labelled row shows its label only with its box, and what acts on the box (an image button)
// only beside it: a form that hides a field it does not use hides the whole row.
TEST_F(ScreenFit, ALabelOrAButtonIsShownOnlyWithItsBox)
{
    everyForm([](Form* form) {
        for (QFormLayout* rows : form->findChildren<QFormLayout*>()) {
            for (int row = 0; row < rows->rowCount(); ++row) {
                QList<QWidget*> field;
                if (QLayoutItem* item = rows->itemAt(row, QFormLayout::FieldRole); item && item->widget())
                    field << item->widget();
                else if (item && item->layout())
                    for (int i = 0; i < item->layout()->count(); ++i)
                        if (QWidget* w = item->layout()->itemAt(i)->widget())
                            field << w;
                QLayoutItem* labelItem = rows->itemAt(row, QFormLayout::LabelRole);
                QWidget* label = labelItem ? labelItem->widget() : nullptr;
                const bool boxShown = !field.isEmpty() && field.first()->isVisible();
                if (label && label->isVisible()) {
                    EXPECT_TRUE(boxShown) << label->objectName().toStdString() << " \""
                                          << qobject_cast<QLabel*>(label)->text().toStdString() << "\" without its box";
                }
                for (QWidget* w : field.mid(1)) {
                    if (w->isVisible()) {
                        EXPECT_TRUE(boxShown) << w->objectName().toStdString() << " without the box it acts on";
                    }
                }
                // An image button on a row of its own acts on nothing beside it.
                if (QLayoutItem* span = rows->itemAt(row, QFormLayout::SpanningRole))
                    field << span->widget();
                auto* alone = !label && !field.isEmpty() ? qobject_cast<QToolButton*>(field.first()) : nullptr;
                EXPECT_FALSE(alone && alone->isVisible()) << alone->objectName().toStdString() << " alone on its row";
            }
        }
    });
}

// A window that a field opens (the customer's address, the search of a code's "+") lies wholly
// in the frame's room over its form, with the keyboard, and stays in front when the user goes back
// to the form; a click on its background asks for no action. The menu tree is open, as after the
// login, and the form stands beside it.
TEST_F(ScreenFit, AWindowAFieldOpensLiesOverItsFormWithTheKeyboard)
{
    registerProgramForms();
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    frame->show();
    pump();
    const struct {
        const char* code;
        const char* window;
        const char* action;
        std::function<void(Form*)> open;
    } cases[] = {
        {"RACA", "FrmDOMI", "Nuevo",
         [](Form* f) {
             auto* name = f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb"));
             name->setFocus(Qt::OtherFocusReason);
             QTest::keyClicks(name, QStringLiteral("CLIENTE"));
             QTest::keyClick(name, Qt::Key_Return);
         }},
        {"RXAG", "FrmBUSQ", "Abrir",
         [](Form* f) { QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("Merc_trb")), Qt::Key_Plus); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        FrmMENU::Most_men();
        Abre_prs(QLatin1String(c.code));
        pump();
        QMdiSubWindow* formSub = frame->area()->activeSubWindow();
        ASSERT_TRUE(formSub);
        auto* form = qobject_cast<Form*>(formSub->widget());
        ASSERT_TRUE(form);
        choose(form, QLatin1String(c.action));
        c.open(form);
        pump();
        QMdiSubWindow* sub = frame->area()->activeSubWindow();
        ASSERT_TRUE(sub && sub != formSub);
        QWidget* window = sub->widget();
        EXPECT_TRUE(window->objectName() == QLatin1String(c.window)
                    || window->findChild<QWidget*>(QLatin1String(c.window)));
        const QRect room = frame->area()->viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height();
        EXPECT_TRUE(formSub->geometry().intersects(sub->geometry())) << "not over its form";
        EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()));
        const auto inFront = [&] {
            const QList<QMdiSubWindow*> order = frame->area()->subWindowList(QMdiArea::StackingOrder);
            return order.indexOf(sub) > order.indexOf(formSub);
        };
        EXPECT_TRUE(inFront());
        frame->area()->setActiveSubWindow(formSub);
        pump();
        EXPECT_TRUE(inFront()) << "behind its form once the user goes back to it";
        if (auto* dialog = qobject_cast<Form*>(window)) {
            QWidget* body = dialog->bodyArea()->widget();
            const QPoint empty(body->width() - 2, body->height() - 2);
            EXPECT_FALSE(body->childAt(empty));
            QTest::mouseClick(body, Qt::LeftButton, {}, empty);
            pump();
        }
        sub->close();
        form->Cier_frm();
        pump();
    }
}

// The document type's influence on the main warehouse is in view as its page opens, above the
// fold of a 1366x768 screen with the menu tree open, and the form needs no horizontal scroll bar.
TEST_F(ScreenFit, TheDocumentTypeShowsItsStockInfluenceAboveTheFold)
{
    registerProgramForms();
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    frame->show();
    pump();
    FrmMENU::Most_men();
    Abre_prs(QStringLiteral("RXDD"));
    pump();
    auto* form = qobject_cast<Form*>(frame->area()->activeSubWindow()->widget());
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->bodyArea()->horizontalScrollBar()->isVisible());
    auto* inner = form->findChild<QTabWidget*>(QStringLiteral("Habituales"));
    ASSERT_TRUE(inner);
    inner->setCurrentWidget(form->findChild<QWidget*>(QStringLiteral("Arti_tab")));
    pump();
    QWidget* view = form->bodyArea()->viewport();
    for (const char* name : {"Exis_frm", "Tipo_frm_rela"}) {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(w) << name;
        EXPECT_TRUE(view->rect().contains(QRect(w->mapTo(view, QPoint()), w->size()))) << name;
    }

    // A relation's attributes, shown when its row is chosen, lie inside the window that is not
    // maximised, their restrictions to the right too.
    find<QTabWidget>(form, "Detalle")->setCurrentWidget(find<QWidget>(form, "Rela_tab"));
    pump();
    find<QWidget>(form, "Comp_frm_atri")->show();
    pump();
    pump();
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(form->parentWidget())->isMaximized());
    EXPECT_FALSE(form->bodyArea()->horizontalScrollBar()->isVisible());
    auto* rest = find<QWidget>(form, "Comp_frm_rela");
    EXPECT_TRUE(view->rect().contains(QRect(rest->mapTo(view, QPoint()), rest->size())));
}

// The attention's charge grid holds a line's plan and professional by their whole codes as the
// line takes them, before any cell is painted.
TEST_F(ScreenFit, TheChargeGridHoldsTheCodesOfALine)
{
    registerProgramForms();
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    Abre_prs(QStringLiteral("DA"));
    pump();
    auto* form = qobject_cast<Form*>(frame->area()->activeSubWindow()->widget());
    ASSERT_TRUE(form);
    auto* grid = form->findChild<QTableWidget*>(QStringLiteral("Carg_hoj"));
    ASSERT_TRUE(grid);
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const auto& [column, code] : {std::pair{5, QStringLiteral("UNICO")}, std::pair{6, QStringLiteral("0001")}}) {
        grid->setItem(0, column, new QTableWidgetItem(code));
        EXPECT_GE(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(code) + margin)
            << grid->horizontalHeaderItem(column)->text().toStdString();
    }
}

// A window of its own is as wide as its title in the title bar's font, with the bar's icon and
// buttons: the window manager does not cut it ("CAMBIO ...TRASEÑA").
TEST_F(ScreenFit, AWindowOfItsOwnShowsItsTitleWhole)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    QString title;
    int width = 0;
    scriptedSeams().duringModal = [&](QDialog* d) {
        d->show();
        pump();
        title = d->windowTitle();
        width = d->width();
    };
    scriptedSeams().expect(QStringLiteral("modal"), QString());
    Camb_cla(nullptr);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(title, QStringLiteral("CAMBIO DE CONTRASEÑA"));
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + 4 * bar);
}

// Windows opened one after another are placed where the frame has room, never past its edge.
TEST_F(ScreenFit, FormsOpenedOneAfterAnotherStayInsideTheFrame)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    pump();
    const QRect room = frame->area()->viewport()->rect();
    for (const char* code : {"YTA", "YTB", "YTC", "YTD", "YTA", "YY"}) {
        SCOPED_TRACE(code);
        Abre_prs(QString::fromLatin1(code));
        pump();
        QMdiSubWindow* sub = frame->area()->activeSubWindow();
        ASSERT_TRUE(sub);
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height();
    }
}

// A record read into a master shows each box from the start of its text, as a name reads and
// however narrow the box: under "Ver", the data frame closed, and under "Abrir", the name entered
// with Enter from the code and its text selected. Walked over every master the program registers,
// on a generated environment, a record its search window lists or one made through "Nuevo" where
// it lists none.
class RecordsShown : public MasterWalk {};

TEST_F(RecordsShown, EveryMasterShowsARecordReadFromTheStartOfEachBox)
{
    frame->show();
    pump();
    QStringList walked, faults;
    QSet<QString> seen;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
            continue;
        seen.insert(r.formClass);
        Form* f = opened(r.code);
        if (!f || !isMaster(f)) {
            close(f);
            continue;
        }
        std::optional<QStringList> codes;
        for (int round = 0; round < 2 && (!codes || codes->isEmpty()); ++round) {
            if (round > 0)
                told([&] {
                    choose(f, Act::Nuevo);
                    QLineEdit* code = codeOf(f);
                    if (!f->Datos()->isEnabled())
                        typed(code, code->text().trimmed().isEmpty() ? QStringLiteral("7") : code->text());
                    box(f, "Nomb_trb")->clear();
                    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("registro de nombre largo"));
                    choose(f, QStringLiteral("Aceptar"));
                });
            told([&] {
                choose(f, Act::Abrir);
                codes = listed(codeOf(f));
            });
        }
        close(f);
        if (!codes || codes->isEmpty())
            continue;
        for (const QString& action : {QString(Act::Ver), QString(Act::Abrir)}) {
            const QString where = r.formClass + QLatin1Char(' ') + action;
            walked << where;
            f = opened(r.code);
            told([&] {
                choose(f, action);
                typed(codeOf(f), codes->first());
            });
            // A figure, right-aligned, reads from its end.
            for (QLineEdit* b : f->findChildren<QLineEdit*>())
                if (!b->objectName().isEmpty() && b != codeOf(f) && b->isVisible() && !(b->alignment() & Qt::AlignRight)
                    && b->cursorPosition() > 0)
                    faults << where + QStringLiteral(": ") + b->objectName() + QStringLiteral(" shown from ")
                                  + QString::number(b->cursorPosition()) + QStringLiteral(" of \"") + b->text()
                                  + QLatin1Char('"');
            close(f);
        }
    }
    EXPECT_TRUE(walked.contains(QStringLiteral("frmLPRE Abrir"))) << walked.join(u' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
