#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace velmor {

class Form;

// Waits, letting events run, until a form another one has just opened is ready for what the opener
// writes into it (`ready`; by default its data frame takes input), at most `ms` (no limit when
// negative). Either may close meanwhile, as a refused form does when the user closes it or as the
// user closes the opener. `opener` guards the caller and is taken before it opens the form, since
// the opening lets events run too. Null comes back when the opened form is gone, refused (at rest
// with no automatic action pending) or still not ready, and as soon as the opener is gone; the
// opener writes only into what comes back, and on null returns at once without touching itself,
// since it may no longer exist.
Form* Espe_frm(const QPointer<QObject>& opener, Form* opened, const std::function<bool(Form&)>& ready = {},
               int ms = 5000);

} // namespace velmor
