#include "model/data/Grade.h"

namespace qv {

const FieldTable<Grade>& Grade::fieldTable()
{
    static const FieldTable<Grade> table{
        {"isQuiz", &Grade::isQuiz},
        {"isNewLesson", &Grade::isNewLesson},
        {"newLessonHints", &Grade::newLessonHints},
        {"locallastmod", &Grade::locallastmod},
    };
    return table;
}

} // namespace qv
