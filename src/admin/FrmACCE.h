#pragma once

#include "framework/form.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class ObjectGrid;

// The command-bar administration of one process, opened from the live form: which users and
// work groups may use each action of its bar (PROCESOS_USUA, by code), who is alerted when one
// is confirmed (PROCESOS_AVIS, by key), the control overrides of one user or group
// (PROCESOS_OBJE) and the process's notes and statements (PROCESOS_PRIN). Nothing is written
// before "Aceptar", which rewrites it all in one transaction and closes the window.
class FrmACCE final : public Form {
    Q_OBJECT
public:
    FrmACCE();

    // The "Configuracion" tool: for a user with the bar right or level 8 or more, the
    // administration of the form, shown modal.
    static void administer(Form* form);
    // A new administration of the form: its enabled action words, its process, the form.
    static FrmACCE* create(Form* form);
    // Keeps the administered form, whose controls the overrides grid reads.
    void Pasa_obj(Form* form) { target_ = form; }

    // The activation: lists, grid, notes and statements read for the process (run once, when
    // the window is first shown).
    void activate();
    // The save of "Aceptar"; true when everything was written and the window closes.
    bool Grab_acc();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QTreeWidget* listPage(const QString& tab, const QString& caption);
    void buildLists();
    void readRows();
    void readProcess();
    void fillGrid();
    void listButton(QTreeWidget* list, const QString& word);
    void headingClick(QTreeWidget* list, int column);
    QString unfit() const;
    bool writeAll();

    QPointer<Form> target_;
    bool activated_ = false;
    QString storedInic_;
    QString storedFina_;

    QLineEdit* orig_;
    QLineEdit* acci_;
    QLineEdit* sqls_;
    QTabWidget* detalle_;
    QTreeWidget* cadm_;
    QTreeWidget* acti_;
    ObjectGrid* grid_;
    QComboBox* usua_;
    QTreeWidget* proc_;
    QToolBar* notaBar_;
    QTextEdit* nota_;
    QPlainTextEdit* cntr_;
    QPlainTextEdit* inic_;
    QPlainTextEdit* fina_;
};

} // namespace velmor
