#pragma once
// The private database server CTest starts for these tests (scripts/pg-cluster.sh, the fixture
// of tests/CMakeLists.txt): the connection of its superuser, and a database of its own for each
// test. A test that finds no server fails; it is never skipped.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "PgConnection.h"

namespace vux::test {

// The superuser's connection (key=value), from the file the cluster's start wrote.
inline std::string TestServerConnection() {
    std::ifstream in(VUX_TEST_PG_CONNECTION_FILE);
    std::string connection;
    if (!std::getline(in, connection) || connection.empty())
        throw std::runtime_error("No database server: " VUX_TEST_PG_CONNECTION_FILE
                                 " is missing (CTest's test pg_cluster_start writes it)");
    return connection;
}

// The same settings with another database or user (key=value texts: a later key wins).
inline std::string WithSetting(const std::string& connection, const std::string& key, const std::string& value) {
    return connection + " " + key + "=" + value;
}

// A new empty database for one test (or one suite), named after it, dropped at the end.
class TTestDatabase {
public:
    TTestDatabase() : TTestDatabase(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    explicit TTestDatabase(const std::string& name) : server_(TestServerConnection()) {
        name_ = "t" + std::to_string(getpid()) + "_";
        for (char c : name.substr(0, 40)) name_ += static_cast<char>(std::tolower(c));
        TPgConnection admin(server_);
        admin.Execute("DROP DATABASE IF EXISTS " + name_);
        admin.Execute("CREATE DATABASE " + name_);
    }
    ~TTestDatabase() {
        try {
            TPgConnection admin(server_);
            admin.Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster goes at the end of the run with every database in it.
        }
    }
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    const std::string& Server() const { return server_; }
    std::string Connection() const { return WithSetting(server_, "dbname", name_); }

private:
    std::string server_;
    std::string name_;
};

} // namespace vux::test
