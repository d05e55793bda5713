/*
 * Prints an attention by filling sheets of a template and delivering one of them. Aten_imp sets
 * the output target, chooses the passes from the start line and restores the target at the end.
 * Each pass opens the template anew, writes its data and ends in deliver(). Posi_arm prepares the
 * box where that start line is typed.
 */
#include "clinical/attentions/atenprint.h"

#include "clinical/attentions/logic/attentionprint.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/combos.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

namespace {

const QString Template = QStringLiteral("FrmATEN");

QList<workbook::Value> values(const QStringList& texts)
{
    QList<workbook::Value> out;
    for (const QString& t : texts)
        out << workbook::Value(t);
    return out;
}

// Each pass opens the template itself and is closed by its own delivery.
void deliver(int sheet)
{
    Sele_hoj(sheet);
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln(QString(), 0);
}

void fullPass(int key, const QDate& today)
{
    // If the template can't be opened the pass ends without output, before any data is read.
    if (!Abre_pln(par().Plan_par, Template, 0))
        return;
    // The data goes to sheet 2 while sheet 1 is the one delivered.
    Sele_hoj(2);
    const AttentionSheet s = fullPrint(key, today);
    if (s.found) {
        Llen_rng(values(s.attention), QStringLiteral("A:H"), 2);
        Llen_rng(values(s.patient), QStringLiteral("A:V"), 4);
    }
    // Parameters take one row each from row 10 down: three of them fill rows 10, 11 and 12.
    int row = 10;
    for (const QStringList& p : s.parameters)
        Llen_rng(values(p), QStringLiteral("A:D"), row++);
    deliver(1);
}

void headingPass(int key, const QDate& today)
{
    if (!Abre_pln(par().Plan_par, Template, 0))
        return;
    // The busy cursor covers only the reading and is ended before the message below.
    Relo_cur(true);
    const AttentionSheet s = headingPrint(key, today);
    Relo_cur(false);
    if (s.found) {
        Sele_hoj(3);
        Llen_rng(values(s.attention), QStringLiteral("A:G"), 1);
        Llen_rng(values(s.patient), QStringLiteral("A:Y"), 2);
    }
    deliver(1);
    // The message holds back the note pass that follows, giving time to put the same sheet in
    // again.
    Mens_box(QStringLiteral("Reingrese la Hoja en la Impresora para Continuar con la Impresión !!"));
}

void notePass(int key, double startLine)
{
    // The note is already divided into rows with their texts, so the loop only places them in
    // column B.
    const auto lines = noteLines(key, startLine);
    if (!Abre_pln(par().Plan_par, Template, 0))
        return;
    Sele_hoj(2);
    for (const auto& [row, text] : lines)
        Llen_rng(workbook::Value(text), QStringLiteral("B"), row);
    deliver(2);
}

} // namespace

void Aten_imp(int key, const QString& startLine, bool direct)
{
    // Cancelling leaves before the output target is touched.
    if (direct
        && Mens_box(QStringLiteral("Disponga la Impresora para Impresión de Atención !!"),
                    MB::OkCancel + MB::Exclamation)
               != Answer::Ok)
        return;
    const OutputTarget kept = currentTarget();
    setTarget(direct ? OutputTarget::parse(QStringLiteral("IMPRESORA")) : OutputTarget::screen());
    const double n = Posi_num(startLine);
    const QDate today = seams().now().date();
    if (n == 0) {
        fullPass(key, today);
    } else {
        if (n == 1)
            headingPass(key, today);
        notePass(key, n);
    }
    setTarget(kept);
}

void Posi_arm(QLineEdit* box)
{
    Narr_box(box, 2);
    box->setAlignment(Qt::AlignRight);
    Sele_foc(box);
    // Setting the text from code doesn't emit editingFinished, so the handler doesn't call itself.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] { box->setText(Posi_txt(box->text())); });
}

} // namespace velmor
