#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QProgressBar;

namespace velmor {

// The busy pointer over the whole program (true) or the default pointer (false); the change is
// drawn at once.
void Relo_cur(bool busy);
bool busyPointer();

// The progress window of long loops: bar `Avan_key`, count box `Avan_trb`.
class FrmAVAN : public QWidget {
    Q_OBJECT
public:
    explicit FrmAVAN(QWidget* parent = nullptr);
    QProgressBar* Avan_key() const { return bar_; }
    QLineEdit* Avan_trb() const { return count_; }
    // Width of the bar in twips (narrowed by the count box above 1000 steps).
    int barTwips() const;
    void setMaximum(int maximum);
    void setValue(int value);

private:
    QProgressBar* bar_;
    QLineEdit* count_;
};

// "I" opens the window for a number of steps (at least 1), "P" sets the step reached (raising
// the maximum when needed), "A" advances one step (never past the maximum), "F" closes it.
// Other modes do nothing. "P", "A" and "F" without an open window only mend the pointer.
void Avan_prg(const QString& mode, int number = 0);
// The open progress window, or nullptr.
FrmAVAN* Avan_frm();

} // namespace velmor
