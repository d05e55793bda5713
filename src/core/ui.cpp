/*
 * Code without widgets reaches the user through one replaceable Ui pointer, which starts at a
 * console implementation and never becomes null. Mens_box turns the short codes into fixed texts
 * and passes the box on to that implementation. The clock and the hook sets are shared by the
 * whole process and stay empty until somebody installs them.
 */
#include "core/ui.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace velmor {

namespace {

// Without a window system: messages go to the error stream and are answered OK.
class HeadlessUi final : public Ui {
public:
    int messageBox(const QString& text, int) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return Answer::Ok;
    }
    void processEvents() override
    {
        // Without an application object there are no events to run.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    [[noreturn]] void endProgram() override { std::exit(1); }
};

HeadlessUi headless;
Ui* current = &headless;

struct Fixed {
    const char* code;
    const char* text;
    int style;
};

const Fixed fixedTexts[] = {
    {"CE", "Confirmación Exitosa !!", MB::Ok},
    {"II", "Ítem Inexistente !!", MB::Exclamation},
    {"IA", "Ítem Anulado !!", MB::Critical},
    {"FV", "Ítem Fuera del Período de Validez !!", MB::Critical},
    {"CI", "Código Incorrecto !!", MB::Exclamation},
    {"HV", "Hoja Vacía !!", MB::Exclamation},
    {"FI", "Ausencia de Información Suficiente para Realizar la Consulta !!", MB::Critical},
};

} // namespace

Ui& ui() { return *current; }
void setUi(Ui* u) { current = u ? u : &headless; }

namespace {
// Built on first use, so a call during static initialisation finds it ready.
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime clockNow() { return clock() ? clock()() : QDateTime::currentDateTime(); }

void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

ModalHooks& modalHooks()
{
    static ModalHooks h;
    return h;
}

FrameHooks& frameHooks()
{
    static FrameHooks h;
    return h;
}

int Mens_box(const QString& text, int style)
{
    // Also an empty box gives the timers back as every box does: the watch runs afterwards.
    ModalPause pause;
    if (text.isEmpty())
        return Answer::Ok;
    QString shown = text;
    // Only the exact code matches: "CE" takes its own style whatever the caller gave, while "ce"
    // is shown as an ordinary text.
    for (const Fixed& f : fixedTexts) {
        if (text == QLatin1String(f.code)) {
            shown = QString::fromUtf8(f.text);
            style = f.style;
            break;
        }
    }
    return ui().messageBox(shown, style);
}

} // namespace velmor
