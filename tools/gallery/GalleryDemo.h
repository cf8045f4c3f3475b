#pragma once
// The demonstration database for the gallery's pages, set up as the main window does: the
// engine's folders and the database are the program's folder. Raises the engine's error when
// that folder holds no Demo.db.

#include <QCoreApplication>

#include "EngineDatabase.h"
#include "EngineSession.h"
#include "QtBridge.h"

namespace vux {

// The session gets the name given; the database the alias given ("DB" unless told).
inline void OpenGalleryDemo(TEngineSession& session, TEngineDatabase& database, const AnsiString& sessionName,
                            const AnsiString& databaseName = "DB") {
    const AnsiString folder = FromQString(QCoreApplication::applicationDirPath()) + "/";
    session.SetSessionName(sessionName);
    session.SetLocalConfigPath(folder);
    session.SetLocalTempTablesPath(folder);
    session.Execute("ALTER DATABASE Demo PATH " + QuotedStr(folder));
    database.SetSessionName(sessionName);
    database.SetDatabaseName(databaseName);
    database.SetDatabase("Demo");
}

} // namespace vux
