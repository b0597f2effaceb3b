#pragma once

#include "views/QVBaseClass.h"

namespace qv {

// The base of the submodels: whether their data is loaded and linked, and
// named-event dispatch. Users test hasData to decide whether a load comes first.
class QVSubModel : public QVBaseClass {
public:
    bool hasData() const { return _hasData; }
    void setHasData(bool value) { _hasData = value; }

private:
    bool _hasData = false;
};

} // namespace qv
