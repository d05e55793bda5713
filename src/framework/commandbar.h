#pragma once

#include "framework/actions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;
class QMenu;

namespace velmor {

class Form;

// The command bar of a form (`Comm_bar`) and its menu mirror (`Comm_men`): one QAction per
// caption, shared by the toolbar button and the menu item of the same number, named by its
// action word. Numbers start at 1; a separator takes a number like a button.
//
// Two masks decide whether an action can be used: what the form enables (the action cycle,
// listing runs, panels) and what the user's rights allow. An action is enabled only when both
// allow it, so nothing the form does can bring back an action the rights took away.
class CommandBar : public QToolBar {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* parent = nullptr);

    // Arma_bar: builds the buttons and menu items from Act::ABM, Act::VIG or a list of action
    // words (Act::Sep a separator), each captioned from the captions table, those of `unkeyed`
    // without an accelerator. The menu is filled when given. Returns false for an empty list
    // (nothing built).
    bool build(const QStringList& words, QMenu* menu = nullptr, const QStringList& unkeyed = {});

    // Number of built items (separators included).
    int count() const { return items_.size(); }
    // Item i (1-based); nullptr when out of range.
    QAction* item(int i) const;
    // The first item whose action word is `word`; nullptr when none.
    QAction* action(const QString& word) const;
    // Action word of item i (empty for a separator).
    QString word(int i) const;
    QString caption(int i) const;
    bool isSeparator(int i) const;
    QStringList words() const;

    // The form's current action: empty at rest, an action word, "Detener" or "AUTO(...)".
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // What the form enables.
    bool formEnabled(int i) const;
    void setFormEnabled(int i, bool on);
    void setFormEnabled(const QString& word, bool on); // every item of the word
    // What the rights allow. Rights only ever switch off.
    bool rightsAllow(int i) const;
    void denyRights(int i);
    // Effective state, as the user sees it.
    bool isEnabled(int i) const;
    bool isEnabled(const QString& word) const;

    // Habi_bar: every item but "Detener" takes the flag, "Detener" the opposite.
    void Habi_bar(bool on);
    // Dete_bar: 1 idle (all but "Detener"), any other state running (only "Detener").
    void Dete_bar(int state);
    // Fina_vig: the end of a listing run.
    void Fina_vig();

    // The image list the bar shows: "Comm_ico" or "Co24_ico".
    const QString& imageList() const { return imageList_; }

signals:
    // A button or menu item was chosen; the word is the item's action word.
    void chosen(const QString& word);

private:
    struct Item {
        QAction* action = nullptr;
        QString caption;
        QString word;
        bool form = true;
        bool rights = true;
    };
    void refresh(int i);

    QList<Item> items_;
    QString tag_;
    QString imageList_ = QStringLiteral("Comm_ico");
};

// Panel toolbars (item-entry panels, rich-text bar): plain buttons keyed by word, Act::Sep a
// separator. Arma_ico / Arma_txt give them images of "Comm_ico" / "Text_ico".
void Agre_bot(QToolBar* bar, const QStringList& words);
void Arma_ico(QToolBar* bar, const QStringList& words);
void Arma_txt(QToolBar* bar, const QStringList& words);

// The words of the templates.
QStringList entryTemplate();   // Act::ABM
QStringList listingTemplate(); // Act::VIG
const QStringList& Comm_ico();
const QStringList& Co24_ico();
const QStringList& Text_ico();
// The icon of an action word: the desktop theme's picture of it, else the program's own copy;
// words without a picture (the digits "N0" to "N9") get a drawn key.
class QIcon actionIcon(const QString& word);
// The picture's name in the icon theme; empty for a word without one.
QString actionIconName(const QString& word);
// The Spanish tooltip that names the action of a word (the word itself when it has none).
QString actionTip(const QString& word);

} // namespace velmor
