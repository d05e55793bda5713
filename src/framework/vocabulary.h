#pragma once

// The small vocabulary forms are written in: action words, named frames laid out in a grid,
// rows of controls in a frame, and option groups bound to a code.
#include <QGroupBox>
#include <QLatin1String>
#include <QLayout>
#include <QList>
#include <QString>
#include <QStringList>

class QGridLayout;
class QRadioButton;

namespace velmor {

// The action words of the command bars. A misspelt word does not compile.
namespace Act {
inline constexpr QLatin1String Nuevo{"Nuevo"};
inline constexpr QLatin1String Abrir{"Abrir"};
inline constexpr QLatin1String Ver{"Ver"};
inline constexpr QLatin1String Anular{"Anular"};
inline constexpr QLatin1String Eliminar{"Eliminar"};
inline constexpr QLatin1String Aceptar{"Aceptar"};
inline constexpr QLatin1String Imprimir{"Imprimir"};
inline constexpr QLatin1String Guardar{"Guardar"};
inline constexpr QLatin1String Enviar{"Enviar"};
inline constexpr QLatin1String Publicar{"Publicar"};
inline constexpr QLatin1String Detener{"Detener"};
} // namespace Act

// A named frame: a group box with its objectName and caption.
QGroupBox* Fram_new(QWidget* parent, const QString& name, const QString& caption);

// Frames placed in a grid over a parent (the Datos frame as a rule).
class Grid {
public:
    explicit Grid(QWidget* parent);
    // A new named frame at the cell; it spans rows and columns when told.
    QGroupBox* frame(const QString& name, const QString& caption, int row, int column, int rows = 1, int columns = 1);
    // Any widget of the form's own at the cell.
    template <class W>
    W* put(W* w, int row, int column, int rows = 1, int columns = 1)
    {
        place(w, row, column, rows, columns);
        return w;
    }

    // The column takes the room left over.
    void stretch(int column);

private:
    void place(QWidget* w, int row, int column, int rows, int columns);
    QWidget* parent_;
    QGridLayout* grid_;
};

// A control of kind W in a row of the frame (its controls side by side, the frame's layout
// made a row on first use). W is built from (caption, parent): check boxes, radio and push
// buttons, labels.
QLayout* rowLayout(QGroupBox* frame);
template <class W>
W* Row_add(QGroupBox* frame, const QString& name, const QString& caption)
{
    auto* w = new W(caption, frame);
    w->setObjectName(name);
    rowLayout(frame)->addWidget(w);
    return w;
}

// A frame of radio buttons, each standing for a code: the group shows a code by checking its
// button (none for a code no button has) and gives the code of the checked one. The tab order
// runs through the buttons as they were added.
class OptionGroup : public QGroupBox {
public:
    OptionGroup(QWidget* parent, const QString& name, const QString& caption);
    QRadioButton* add(const QString& name, const QString& caption, const QString& code);
    void setCode(const QString& code);
    QString code() const; // "" when none is checked
    const QList<QRadioButton*>& buttons() const { return buttons_; }

private:
    QList<QRadioButton*> buttons_;
    QStringList codes_;
};

} // namespace velmor
