#pragma once

// A course database on a temporary storage folder, for the course
// database's tests.

#include <sodium.h>

#include <memory>
#include <string>

#include "DatabaseTestSupport.h"
#include "constants/Config.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/StudentPassword.h"

namespace qv::testsupport {

class CourseDatabaseFixture : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        _courseId = Config::COURSE_ID;
        Config::COURSE_ID = "PC";
        // Cheap hashes keep the tests fast; the form and the checks are the production ones.
        StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    }
    void TearDown() override
    {
        db.reset();
        StudentPassword::resetLimits();
        Config::COURSE_ID = _courseId;
        StorageFixture::TearDown();
    }

    // A fresh course database object on the folder's file, opened and with its tables.
    void openDatabase()
    {
        db = std::make_shared<LocalDatabase>(*storage);
        initAndWait(*db);
    }

    // Runs a statement on a raw connection of the course file.
    std::string sql(const std::string& text) { return rawQuery(raw(), text); }
    sqlite3* raw()
    {
        if (!_raw)
            _raw = rawConnection("qv_PC.db");
        return _raw;
    }

    std::shared_ptr<LocalDatabase> db;

private:
    std::string _courseId;
    sqlite3* _raw = nullptr;
};

} // namespace qv::testsupport
