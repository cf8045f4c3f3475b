/*
 * Keeps a registry of every live session, which each constructor joins and each destructor leaves,
 * so Find returns the first session whose name matches without regard to case. Configuration
 * statements and file look-ups build a fresh TConfigStore over the session's configuration folder
 * on each call, so a changed LocalConfigPath takes effect on the next call.
 */
#include "EngineSession.h"

#include <algorithm>

#include "ConfigStore.h"
#include "Exceptions.h"

namespace vux {

namespace {
std::vector<TEngineSession*>& Sessions() {
    static std::vector<TEngineSession*> sessions;
    return sessions;
}
} // namespace

TEngineSession::TEngineSession(TComponent* owner) : TComponent(owner) { Sessions().push_back(this); }

TEngineSession::~TEngineSession() { std::erase(Sessions(), this); }

void TEngineSession::SetSessionName(const AnsiString& name) {
    TEngineSession* other = Find(name);
    // An empty name never clashes, so any number of sessions may stay unnamed; renaming a session
    // to its own name also passes.
    if (other && other != this && !name.empty()) throw EDatabaseError("A session named " + name + " already exists");
    sessionName_ = name;
}

void TEngineSession::Execute(const AnsiString& statement) { TConfigStore(localConfigPath_).Execute(statement); }

AnsiString TEngineSession::DatabaseFile(const AnsiString& database) const {
    return TConfigStore(localConfigPath_).DatabaseFile(database);
}

TEngineSession* TEngineSession::Find(std::string_view name) {
    for (TEngineSession* session : Sessions())
        if (SameText(session->sessionName_, name)) return session;
    return nullptr;
}

} // namespace vux
