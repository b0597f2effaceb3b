#pragma once

#include "model/data/Parent.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The parent's account; readers take the first row.
class ParentTable : public SQLiteTable {
public:
    ParentTable();

    SQLiteStatement insertUsingObject(const Parent& parent) const;

    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& email() const { return column("email"); }
    const SQLiteColumn& magento_id() const { return column("magento_id"); }
    const SQLiteColumn& volusion_id() const { return column("volusion_id"); }
    const SQLiteColumn& studentcount() const { return column("studentcount"); }
    const SQLiteColumn& newsubs() const { return column("newsubs"); }
    const SQLiteColumn& firstname() const { return column("firstname"); }
    const SQLiteColumn& lastname() const { return column("lastname"); }
    const SQLiteColumn& dev() const { return column("dev"); }
};

} // namespace qv
