#pragma once

#include "platform/mail/passwordstore.h"

namespace velmor::secrets {

// Where the workstation's secrets live (server passwords, the user's prefilled password): the
// user's keyring in the program, memory in the tests. Never the settings file.
using Store = mail::PasswordStore;

Store& store();
void setStore(Store* s); // nullptr restores the in-memory store

} // namespace velmor::secrets
