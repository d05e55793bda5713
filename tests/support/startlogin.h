#pragma once

// A user logged in as at a workstation: the start form on the environment, the user's name and
// password typed, "Ingresar". The caller keeps the form, as the session it opened lives on.
#include "admin/inicio.h"
#include "core/startup.h"
#include "framework/FrmMDIS.h"
#include "support/formtest.h"
#include "support/sandbox.h"

#include <memory>

namespace velmor::test {

inline std::unique_ptr<StartForm> logInThroughStart(FrmMDIS* frame, const QString& environment, const QString& user)
{
    setCommandLine({"SN:" + sandboxSocket(), "SU:postgres", "EN:" + environment});
    auto login = std::make_unique<StartForm>(frame);
    login->show();
    FormTest::pump();
    login->Lista_ent();
    FormTest::pump();
    login->Usua_par()->setText(user);
    login->Clav_par()->setText(QStringLiteral("CLAVE"));
    login->Ingresar();
    FormTest::pump();
    return login;
}

} // namespace velmor::test
