/*
 * Hands out one shared store: the borrowed pointer last set, else a lasting in-memory one.
 */
#include "platform/secrets/secretstore.h"

namespace velmor::secrets {

namespace {

Store* current = nullptr;

Store& memory()
{
    static mail::MemoryPasswordStore m;
    return m;
}

} // namespace

Store& store() { return current ? *current : memory(); }
void setStore(Store* s) { current = s; }

} // namespace velmor::secrets
