/*
 * Turns plain record structs into rows of one SQLite connection and back. The constructor prepares
 * the ground in a fixed order: libsodium, the data folder, the key, the database file and its
 * mode, then the tables. After that a typical method builds a short-lived Stmt, binds its values,
 * steps it, and hands each row to a read function that picks columns by position. Passwords take a
 * side path: a parent's goes through a one-way hash, a student's through seal and unseal with the
 * shared key. Failures of SQL, key or decryption surface as std::runtime_error, while a row that
 * is not there is an ordinary empty result.
 */
#include "ServerStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/codec/Codec.h"

namespace qv::courseserver {

namespace {

// Run at each start; IF NOT EXISTS leaves a present table untouched, so a column added here does
// not reach a database made earlier. Several methods lean on the keys: putGrade needs
// UNIQUE(sub_id, lti) for its ON CONFLICT clause, addAnswer finds duplicates through the
// five-column key of answer, and NOCASE on email makes both its uniqueness and its lookup ignore
// ASCII case.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS parent(
  id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, pass_hash TEXT NOT NULL,
  firstname TEXT NOT NULL DEFAULT '', lastname TEXT NOT NULL DEFAULT '', history TEXT NOT NULL DEFAULT '',
  dev INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS student(
  id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent(id), firstname TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '', lastname TEXT NOT NULL DEFAULT '', password_box TEXT NOT NULL,
  sex INTEGER NOT NULL DEFAULT 0, dob TEXT NOT NULL DEFAULT '', history TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS subscription(
  id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent(id), product TEXT NOT NULL,
  status INTEGER NOT NULL, student_id INTEGER NOT NULL DEFAULT 0, unlock_stickers REAL NOT NULL DEFAULT 0,
  unlock_wallpapers REAL NOT NULL DEFAULT 0, unlock_buddies REAL NOT NULL DEFAULT 0,
  app_prefs TEXT NOT NULL DEFAULT '', app_sync REAL NOT NULL DEFAULT 0, history TEXT NOT NULL DEFAULT '',
  pp INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS reward_grant(
  sub_id INTEGER PRIMARY KEY, progress REAL NOT NULL);
CREATE TABLE IF NOT EXISTS grade(
  id INTEGER PRIMARY KEY, sub_id INTEGER NOT NULL, student_id INTEGER NOT NULL, is_quiz INTEGER NOT NULL,
  num INTEGER NOT NULL, lti TEXT NOT NULL, vl INTEGER, attempts TEXT, problems TEXT, hints TEXT,
  solutions TEXT, probsdone INTEGER, probscorrect INTEGER, probstotal INTEGER, bonuspoints INTEGER,
  complete INTEGER, score INTEGER, work INTEGER, stickers TEXT, history TEXT, lastmod REAL, lastwork TEXT,
  datestarted TEXT, UNIQUE(sub_id, lti));
CREATE TABLE IF NOT EXISTS answer(
  id INTEGER PRIMARY KEY, sub_id INTEGER NOT NULL, student_id INTEGER NOT NULL, problem_set TEXT NOT NULL,
  problem TEXT NOT NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL, trynumber INTEGER NOT NULL,
  time_answered TEXT NOT NULL, startdate TEXT,
  UNIQUE(sub_id, problem_set, problem, trynumber, time_answered));
CREATE TABLE IF NOT EXISTS view(
  id INTEGER PRIMARY KEY, sub_id INTEGER NOT NULL, student_id INTEGER NOT NULL, type TEXT NOT NULL,
  problem_set TEXT NOT NULL, problem TEXT NOT NULL, time_viewed TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sketch(
  sub_id INTEGER NOT NULL, student_id INTEGER NOT NULL, lti TEXT NOT NULL, as_time TEXT NOT NULL,
  sketchdata TEXT NOT NULL, PRIMARY KEY(sub_id, lti));
CREATE TABLE IF NOT EXISTS bonusround(
  id INTEGER PRIMARY KEY, sub_id INTEGER NOT NULL, student_id INTEGER NOT NULL, round INTEGER NOT NULL,
  correct INTEGER NOT NULL, flash_ts REAL NOT NULL);
CREATE TABLE IF NOT EXISTS reset_mail(
  id INTEGER PRIMARY KEY, parent_id INTEGER NOT NULL REFERENCES parent(id), email TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS log(
  id INTEGER PRIMARY KEY, logCode TEXT, logDescription TEXT, username TEXT, parentEmail TEXT, studentID TEXT,
  subscriptionID TEXT, lti TEXT, eventDate TEXT, client TEXT);
)sql";

// One prepared statement; values are bound by position from 1.
class Stmt {
public:
    // Only the first statement of the text is prepared, so scripts of several statements go
    // through ServerStore::exec instead.
    Stmt(sqlite3* db, const char* sql) : _db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare: ") + sqlite3_errmsg(db));
    }
    // Finalizing ends the statement's hold on the database; the store uses Stmt only as a local or
    // a temporary, so none is still open when the destructor closes the connection.
    ~Stmt() { sqlite3_finalize(_stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // The argument order must match the numbered placeholders: bind(prefs, sync, subId) fills ?1,
    // ?2 and ?3. Returning the statement lets a call chain straight into run().
    template <class... Values>
    Stmt& bind(const Values&... values)
    {
        // The comma fold evaluates from left to right, which is what makes i++ give each value its
        // own position in order.
        int i = 1;
        (bindOne(i++, values), ...);
        return *this;
    }

    // True means a row is ready to read, false that the statement has finished. Everything else,
    // such as a broken constraint or a lock that outlasts the busy timeout, throws, so callers
    // need no return code check.
    bool step()
    {
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("SQL step: ") + sqlite3_errmsg(_db));
    }
    // For statements whose rows do not matter; a write takes effect only when it is stepped, so
    // binding without run() changes nothing.
    void run()
    {
        while (step()) {
        }
    }

    // Columns count from 0, although bound values count from 1. A NULL reads as 0 here and in d(),
    // so isNull() is needed where the two must be told apart.
    int i(int col) const { return sqlite3_column_int(_stmt, col); }
    double d(int col) const { return sqlite3_column_double(_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(_stmt, col) == SQLITE_NULL; }
    std::string s(int col) const
    {
        // The text is fetched before its length because sqlite3_column_bytes then reports the size
        // of that UTF-8 form. Using the length keeps any NUL bytes inside the value; an SQL NULL
        // becomes an empty string.
        auto text = sqlite3_column_text(_stmt, col);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_stmt, col)) : std::string();
    }

private:
    void bindOne(int i, int v) { check(sqlite3_bind_int(_stmt, i, v)); }
    void bindOne(int i, bool v) { check(sqlite3_bind_int(_stmt, i, v ? 1 : 0)); }
    void bindOne(int i, double v) { check(sqlite3_bind_double(_stmt, i, v)); }
    void bindOne(int i, const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Many bound strings are
        // temporaries, such as the result of seal() or hashPassword(), and need not outlive the
        // binding.
        check(sqlite3_bind_text(_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    // Without this overload a string literal would go to the bool one, since pointer to bool is a
    // standard conversion and beats the conversion to std::string; the value 1 would be stored
    // instead of the text.
    void bindOne(int i, const char* v) { bindOne(i, std::string(v)); }
    // Keeps an absent value apart from an empty one: absent is stored as NULL.
    // AnswerRecord::startdate relies on it.
    void bindOne(int i, const std::optional<std::string>& v)
    {
        if (v)
            bindOne(i, *v);
        else
            check(sqlite3_bind_null(_stmt, i));
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("SQL bind: ") + sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

// Returns the data folder's key, making it on the first start. The sealed student passwords open
// only with this key, so replacing or losing the file makes the stored ones unreadable.
std::string readOrMakeKey(const std::filesystem::path& file)
{
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    // O_EXCL lets the open succeed only if the file did not exist, so a present key is never
    // overwritten, even when two processes start together. The mode is given at creation, so there
    // is no moment with wider access.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        randombytes_buf(key.data(), key.size());
        bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
        ::close(fd);
        if (!ok)
            throw std::runtime_error("cannot write the key file " + file.string());
        return key;
    }
    // Reached when the file could not be created, normally because it exists. A file that cannot
    // be read yields an empty string and is caught by the length check below.
    std::ifstream in(file, std::ios::binary);
    std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stored.size() != key.size())
        throw std::runtime_error("the key file " + file.string() + " is damaged");
    return stored;
}

// The order of these lists is a contract with the read functions, which use bare positions:
// app_sync is the tenth name in SUB_COLUMNS, so readSub takes it from column 9. Insert or move a
// name only together with its reader.
const char* PARENT_COLUMNS = "id, email, firstname, lastname, history, dev";
const char* STUDENT_COLUMNS = "id, parent_id, firstname, nickname, lastname, password_box, sex, dob, history";
const char* SUB_COLUMNS = "id, parent_id, product, status, student_id, unlock_stickers, unlock_wallpapers, "
                          "unlock_buddies, app_prefs, app_sync, history, pp";
const char* GRADE_COLUMNS = "id, sub_id, student_id, is_quiz, num, lti, vl, attempts, problems, hints, solutions, "
                            "probsdone, probscorrect, probstotal, bonuspoints, complete, score, work, stickers, "
                            "history, lastmod, lastwork, datestarted";

// Filled by position on both sides: the columns follow PARENT_COLUMNS and the braces follow the
// member order of ParentRecord, so reordering either one mixes up the fields.
ParentRecord readParent(const Stmt& q)
{
    return ParentRecord{q.i(0), q.s(1), q.s(2), q.s(3), q.s(4), q.i(5)};
}

SubscriptionRecord readSub(const Stmt& q)
{
    SubscriptionRecord r;
    r.id = q.i(0);
    r.parentId = q.i(1);
    r.product = q.s(2);
    r.status = q.i(3);
    r.studentId = q.i(4);
    r.unlockStickers = q.d(5);
    r.unlockWallpapers = q.d(6);
    r.unlockBuddies = q.d(7);
    r.appPrefs = q.s(8);
    r.appSync = q.d(9);
    r.history = q.s(10);
    r.pp = q.i(11);
    return r;
}

// Many grade columns allow NULL; these come out as 0 or an empty string, so a reader of the record
// cannot tell them from stored zeros and empty texts.
GradeRecord readGrade(const Stmt& q)
{
    GradeRecord g;
    g.id = q.i(0);
    g.subId = q.i(1);
    g.studentId = q.i(2);
    g.isQuiz = q.i(3) != 0;
    g.num = q.i(4);
    g.lti = q.s(5);
    g.vl = q.i(6);
    g.attempts = q.s(7);
    g.problems = q.s(8);
    g.hints = q.s(9);
    g.solutions = q.s(10);
    g.probsdone = q.i(11);
    g.probscorrect = q.i(12);
    g.probstotal = q.i(13);
    g.bonuspoints = q.i(14);
    g.complete = q.i(15);
    g.score = q.i(16);
    g.work = q.i(17);
    g.stickers = q.s(18);
    g.history = q.s(19);
    g.lastmod = q.d(20);
    g.lastwork = q.s(21);
    g.datestarted = q.s(22);
    return g;
}

// Joins fixed pieces of SQL only; callers' values go through bind. The returned string lives to
// the end of the full expression, long enough for a Stmt to be prepared from its c_str().
std::string sql(const char* head, const char* columns, const char* tail)
{
    return std::string(head) + columns + tail;
}

} // namespace

ServerStore::ServerStore(const std::filesystem::path& dataDir)
{
    // A negative result is the only failure; 1 means the library was already initialised. This
    // must come before the key is made, which draws random bytes.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    std::filesystem::create_directories(dataDir);
    _key = readOrMakeKey(dataDir / "server.key");
    auto file = dataDir / "server.db";
    // The accounts' e-mails, names and password hashes are for this account
    // alone; SQLite gives its journals the file's own mode.
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    // The mode passed to open counts only when a file is created, so files left by an earlier run
    // with wider access are narrowed here, before SQLite opens them.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        auto named = file.string() + suffix;
        if (std::filesystem::exists(named))
            ::chmod(named.c_str(), 0600);
    }
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and the message belongs to it,
        // so it is copied before the close. The close is done here because a constructor that
        // throws does not get its destructor run.
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(_db, 5000);
    // SQLite enforces REFERENCES only when a connection asks for it. With this on, a student,
    // subscription or reset mail with an unknown parent is refused; the sub_id and student_id
    // columns declare no reference and are not checked.
    exec("PRAGMA foreign_keys = ON;");
    exec(SCHEMA);
}

// Overwrites the key before the string gives its memory back; sodium_memzero is used because a
// plain memset could be optimised away.
ServerStore::~ServerStore()
{
    sqlite3_close(_db);
    sodium_memzero(_key.data(), _key.size());
}

// Runs every statement in the text, which SCHEMA needs, but can bind no values, so it is only for
// fixed SQL.
void ServerStore::exec(const char* statement)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, statement, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite: it is copied first, then released with sqlite3_free
        // before the throw.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL: " + message);
    }
}

// Calls cannot be nested: SQLite refuses a BEGIN inside an open transaction, and the resulting
// exception would roll back the outer work too.
void ServerStore::transaction(const std::function<void()>& work)
{
    // IMMEDIATE takes the write lock at once, so what the work reads cannot be changed by another
    // connection before it writes.
    exec("BEGIN IMMEDIATE;");
    try {
        work();
    } catch (...) {
        exec("ROLLBACK;");
        throw;
    }
    exec("COMMIT;");
}

// The box is laid out as nonce, authentication tag and ciphertext, then base64 encoded. An 8-byte
// password gives 24 + 16 + 8 = 48 bytes, stored as 64 characters. The nonce is random on each
// call, so equal passwords give different texts and sealed values cannot be compared.
std::string ServerStore::seal(const std::string& clear) const
{
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                          clear.size(), out, reinterpret_cast<const unsigned char*>(_key.data()));
    return platform::codec::base64Encode(box);
}

// Reverses seal() and depends on the same layout; the nonce is read from the front of the box.
std::string ServerStore::unseal(const std::string& sealed) const
{
    auto box = platform::codec::base64Decode(sealed);
    // The length is checked before the subtraction below, which is unsigned and would wrap on a
    // short box. Exactly 40 bytes is valid and stands for an empty password.
    if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        throw std::runtime_error("a stored student password is damaged");
    std::string clear(box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(box->data());
    // The tag is verified during opening, so altered data or a different key ends in the exception
    // rather than in a wrong password.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), in + crypto_secretbox_NONCEBYTES,
                                   box->size() - crypto_secretbox_NONCEBYTES, in,
                                   reinterpret_cast<const unsigned char*>(_key.data())) != 0)
        throw std::runtime_error("a stored student password does not open with this data folder's key");
    return clear;
}

namespace {

// The result is a terminated string that carries its own salt and cost settings, so one column is
// enough for later checking. Each call picks a new salt, so a password can be checked only with
// crypto_pwhash_str_verify, not by comparing hashes.
std::string hashPassword(const std::string& password)
{
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return hash;
}

} // namespace

// NULLIF turns id 0 into NULL, for which SQLite picks a free id; another id, say 7, is kept as
// given. An id or e-mail already in use throws, and "Ann@x" counts as the same address as "ann@x".
int ServerStore::addParent(const ParentRecord& p, const std::string& password)
{
    Stmt q(_db, "INSERT INTO parent(id, email, pass_hash, firstname, lastname, history, dev) "
                "VALUES(NULLIF(?1, 0), ?2, ?3, ?4, ?5, ?6, ?7)");
    q.bind(p.id, p.email, hashPassword(password), p.firstname, p.lastname, p.history, p.dev).run();
    // The connection remembers only its latest insert, so this must be read before any other one.
    return static_cast<int>(sqlite3_last_insert_rowid(_db));
}

std::optional<ParentRecord> ServerStore::parentByEmail(const std::string& email)
{
    Stmt q(_db, sql("SELECT ", PARENT_COLUMNS, " FROM parent WHERE email = ?1").c_str());
    q.bind(email);
    if (!q.step())
        return std::nullopt;
    return readParent(q);
}

std::optional<ParentRecord> ServerStore::parentById(int id)
{
    Stmt q(_db, sql("SELECT ", PARENT_COLUMNS, " FROM parent WHERE id = ?1").c_str());
    q.bind(id);
    if (!q.step())
        return std::nullopt;
    return readParent(q);
}

// An unknown parent gives the same false as a wrong password.
bool ServerStore::verifyParentPassword(int parentId, const std::string& password)
{
    Stmt q(_db, "SELECT pass_hash FROM parent WHERE id = ?1");
    q.bind(parentId);
    if (!q.step())
        return false;
    std::string hash = q.s(0);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// An id without a row changes nothing and raises no error; the other updates by id in this class
// behave the same way.
void ServerStore::setParentPassword(int parentId, const std::string& password)
{
    Stmt(_db, "UPDATE parent SET pass_hash = ?1 WHERE id = ?2").bind(hashPassword(password), parentId).run();
}

// The address is taken from the parent row by the SELECT, so an unknown id selects nothing and
// adds no mail.
void ServerStore::addPasswordResetMail(int parentId)
{
    Stmt(_db, "INSERT INTO reset_mail(parent_id, email) SELECT id, email FROM parent WHERE id = ?1").bind(parentId).run();
}

// Oldest first; a parent who asked twice appears twice.
std::vector<std::string> ServerStore::passwordResetMails()
{
    Stmt q(_db, "SELECT email FROM reset_mail ORDER BY id");
    std::vector<std::string> out;
    while (q.step())
        out.push_back(q.s(0));
    return out;
}

// Id 0 asks for a new id, as in addParent. The record's password is sealed on the way in, so the
// caller passes it in the clear.
int ServerStore::addStudent(const StudentRecord& s)
{
    Stmt q(_db, "INSERT INTO student(id, parent_id, firstname, nickname, lastname, password_box, sex, dob, history) "
                "VALUES(NULLIF(?1, 0), ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    q.bind(s.id, s.parentId, s.firstname, s.nickname, s.lastname, seal(s.password), s.sex, s.dob, s.history).run();
    return static_cast<int>(sqlite3_last_insert_rowid(_db));
}

namespace {

// A free function without access to the key, so the password leaves here in its stored form. Both
// callers pass it through unseal() before the record goes out.
StudentRecord readStudentRow(const Stmt& q)
{
    StudentRecord s;
    s.id = q.i(0);
    s.parentId = q.i(1);
    s.firstname = q.s(2);
    s.nickname = q.s(3);
    s.lastname = q.s(4);
    s.password = q.s(5); // sealed; opened by the caller
    s.sex = q.i(6);
    s.dob = q.s(7);
    s.history = q.s(8);
    return s;
}

} // namespace

std::optional<StudentRecord> ServerStore::student(int id)
{
    Stmt q(_db, sql("SELECT ", STUDENT_COLUMNS, " FROM student WHERE id = ?1").c_str());
    q.bind(id);
    if (!q.step())
        return std::nullopt;
    StudentRecord s = readStudentRow(q);
    s.password = unseal(s.password);
    return s;
}

// One password that does not open throws out of the whole call; no shortened list is returned.
std::vector<StudentRecord> ServerStore::studentsOfParent(int parentId)
{
    Stmt q(_db, sql("SELECT ", STUDENT_COLUMNS, " FROM student WHERE parent_id = ?1 ORDER BY id").c_str());
    q.bind(parentId);
    std::vector<StudentRecord> list;
    while (q.step()) {
        list.push_back(readStudentRow(q));
        list.back().password = unseal(list.back().password);
    }
    return list;
}

void ServerStore::setStudentPassword(int studentId, const std::string& password)
{
    Stmt(_db, "UPDATE student SET password_box = ?1 WHERE id = ?2").bind(seal(password), studentId).run();
}

void ServerStore::setStudentNickname(int studentId, const std::string& nickname)
{
    Stmt(_db, "UPDATE student SET nickname = ?1 WHERE id = ?2").bind(nickname, studentId).run();
}

// student_id has no foreign key, which is what lets an enrolment be stored with student 0 before
// it is assigned.
int ServerStore::addSubscription(const SubscriptionRecord& r)
{
    Stmt q(_db, "INSERT INTO subscription(id, parent_id, product, status, student_id, unlock_stickers, "
                "unlock_wallpapers, unlock_buddies, app_prefs, app_sync, history, pp) "
                "VALUES(NULLIF(?1, 0), ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    q.bind(r.id, r.parentId, r.product, r.status, r.studentId, r.unlockStickers, r.unlockWallpapers, r.unlockBuddies,
           r.appPrefs, r.appSync, r.history, r.pp)
        .run();
    return static_cast<int>(sqlite3_last_insert_rowid(_db));
}

std::optional<SubscriptionRecord> ServerStore::subscription(int id)
{
    Stmt q(_db, sql("SELECT ", SUB_COLUMNS, " FROM subscription WHERE id = ?1").c_str());
    q.bind(id);
    if (!q.step())
        return std::nullopt;
    return readSub(q);
}

// Status plays no part in the query, so unassigned and deleted enrolments are in the list too, and
// a caller that wants only current ones must look at status.
std::vector<SubscriptionRecord> ServerStore::subscriptionsOfParent(int parentId, const std::string& product)
{
    Stmt q(_db, sql("SELECT ", SUB_COLUMNS, " FROM subscription WHERE parent_id = ?1 AND product = ?2 ORDER BY id")
                    .c_str());
    q.bind(parentId, product);
    std::vector<SubscriptionRecord> list;
    while (q.step())
        list.push_back(readSub(q));
    return list;
}

// Also regardless of status. Student 0 would match the enrolments without a student, whichever
// parent they belong to.
std::vector<SubscriptionRecord> ServerStore::subscriptionsOfStudent(int studentId, const std::string& product)
{
    Stmt q(_db, sql("SELECT ", SUB_COLUMNS, " FROM subscription WHERE student_id = ?1 AND product = ?2 ORDER BY id")
                    .c_str());
    q.bind(studentId, product);
    std::vector<SubscriptionRecord> list;
    while (q.step())
        list.push_back(readSub(q));
    return list;
}

// Student and status change in one statement, so no reader sees one without the other. The earlier
// status is not checked: a deleted enrolment becomes current as well.
void ServerStore::assignSubscription(int subId, int studentId)
{
    Stmt(_db, "UPDATE subscription SET student_id = ?1, status = ?2 WHERE id = ?3")
        .bind(studentId, SubscriptionRecord::STATUS_CURRENT, subId)
        .run();
}

void ServerStore::setPreferences(int subId, const std::string& prefs, double sync)
{
    Stmt(_db, "UPDATE subscription SET app_prefs = ?1, app_sync = ?2 WHERE id = ?3").bind(prefs, sync, subId).run();
}

double ServerStore::grantedProgress(int subId)
{
    Stmt q(_db, "SELECT progress FROM reward_grant WHERE sub_id = ?1");
    q.bind(subId);
    return q.step() ? q.d(0) : 0;
}

// sub_id is the primary key, so the new value replaces the old row. It is stored as given, even
// when lower than before.
void ServerStore::setGrantedProgress(int subId, double progress)
{
    Stmt(_db, "INSERT OR REPLACE INTO reward_grant(sub_id, progress) VALUES(?1, ?2)").bind(subId, progress).run();
}

std::optional<GradeRecord> ServerStore::grade(int subId, const std::string& lti)
{
    Stmt q(_db, sql("SELECT ", GRADE_COLUMNS, " FROM grade WHERE sub_id = ?1 AND lti = ?2").c_str());
    q.bind(subId, lti);
    if (!q.step())
        return std::nullopt;
    return readGrade(q);
}

// One call returns either the quizzes or the rest, ordered by num; a caller that needs both calls
// twice.
std::vector<GradeRecord> ServerStore::grades(int subId, bool quizzes)
{
    Stmt q(_db, sql("SELECT ", GRADE_COLUMNS, " FROM grade WHERE sub_id = ?1 AND is_quiz = ?2 ORDER BY num").c_str());
    q.bind(subId, quizzes);
    std::vector<GradeRecord> list;
    while (q.step())
        list.push_back(readGrade(q));
    return list;
}

// The conflict branch updates the row in place and so keeps its id, which INSERT OR REPLACE would
// not. A new column has to be added to the column list, the placeholders, the update list and the
// bind call. The lastmod stamp is written as passed in; it is not set here.
void ServerStore::putGrade(GradeRecord& g)
{
    Stmt q(_db, "INSERT INTO grade(sub_id, student_id, is_quiz, num, lti, vl, attempts, problems, hints, solutions, "
                "probsdone, probscorrect, probstotal, bonuspoints, complete, score, work, stickers, history, lastmod, "
                "lastwork, datestarted) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                "?16, ?17, ?18, ?19, ?20, ?21, ?22) "
                "ON CONFLICT(sub_id, lti) DO UPDATE SET student_id = excluded.student_id, is_quiz = excluded.is_quiz, "
                "num = excluded.num, vl = excluded.vl, attempts = excluded.attempts, problems = excluded.problems, "
                "hints = excluded.hints, solutions = excluded.solutions, probsdone = excluded.probsdone, "
                "probscorrect = excluded.probscorrect, probstotal = excluded.probstotal, "
                "bonuspoints = excluded.bonuspoints, complete = excluded.complete, score = excluded.score, "
                "work = excluded.work, stickers = excluded.stickers, history = excluded.history, "
                "lastmod = excluded.lastmod, lastwork = excluded.lastwork, datestarted = excluded.datestarted");
    q.bind(g.subId, g.studentId, g.isQuiz, g.num, g.lti, g.vl, g.attempts, g.problems, g.hints, g.solutions,
           g.probsdone, g.probscorrect, g.probstotal, g.bonuspoints, g.complete, g.score, g.work, g.stickers,
           g.history, g.lastmod, g.lastwork, g.datestarted)
        .run();
    // The id is looked up because last_insert_rowid does not move when the conflict branch
    // updates. If the first call created row 5, a second with the same sub_id and lti also sets
    // g.id to 5.
    Stmt id(_db, "SELECT id FROM grade WHERE sub_id = ?1 AND lti = ?2");
    id.bind(g.subId, g.lti);
    if (id.step())
        g.id = id.i(0);
}

double ServerStore::maxGradeStamp()
{
    Stmt q(_db, "SELECT MAX(lastmod) FROM grade");
    // MAX over an empty table still yields one row, holding NULL, so it is isNull and not step
    // that recognises a store without grades.
    return q.step() && !q.isNull(0) ? q.d(0) : 0;
}

// The first answer stored under a key stays. If "12" is held for a problem, try and time, sending
// "12" again with the same correctness is Repeated, while "13" is Clashed and leaves "12" in
// place. Differences in student or startdate do not count.
ServerStore::AnswerAdded ServerStore::addAnswer(const AnswerRecord& a)
{
    Stmt q(_db, "INSERT OR IGNORE INTO answer(sub_id, student_id, problem_set, problem, answer, correct, trynumber, "
                "time_answered, startdate) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    q.bind(a.subId, a.studentId, a.problemSet, a.problem, a.answer, a.correct, a.tryNumber, a.timeAnswered,
           a.startdate)
        .run();
    // Zero changes means the unique key was already taken and OR IGNORE skipped the row. The count
    // belongs to the latest write on the connection, so nothing may be written in between.
    if (sqlite3_changes(_db) > 0)
        return AnswerAdded::Added;
    Stmt held(_db, "SELECT answer, correct FROM answer WHERE sub_id = ?1 AND problem_set = ?2 AND problem = ?3 AND "
                   "trynumber = ?4 AND time_answered = ?5");
    held.bind(a.subId, a.problemSet, a.problem, a.tryNumber, a.timeAnswered);
    bool same = held.step() && held.s(0) == a.answer && (held.i(1) != 0) == a.correct;
    return same ? AnswerAdded::Repeated : AnswerAdded::Clashed;
}

// Newest means stored last, by row id, and not the latest time_answered or the highest try. Rows
// p1=a, p2=b, p1=c give (p1, c), (p2, b): the text is replaced but p1 keeps its place. Each row
// searches the list built so far, which suits sets of modest size.
std::vector<std::pair<std::string, std::string>> ServerStore::latestAnswers(int subId, const std::string& problemSet)
{
    Stmt q(_db, "SELECT problem, answer FROM answer WHERE sub_id = ?1 AND problem_set = ?2 ORDER BY id");
    q.bind(subId, problemSet);
    std::vector<std::pair<std::string, std::string>> list;
    while (q.step()) {
        std::string problem = q.s(0);
        std::string text = q.s(1);
        bool replaced = false;
        for (auto& entry : list)
            if (entry.first == problem) {
                entry.second = text;
                replaced = true;
            }
        if (!replaced)
            list.emplace_back(problem, text);
    }
    return list;
}

// ?3 occurs twice in the SQL but is one parameter, bound once. Deleting also frees the unique key,
// so the same answer sent again is Added and not Repeated.
void ServerStore::deleteAnswers(int subId, const std::string& problemSet, const std::string& problem)
{
    Stmt(_db, "DELETE FROM answer WHERE sub_id = ?1 AND problem_set = ?2 AND (?3 = '' OR problem = ?3)")
        .bind(subId, problemSet, problem)
        .run();
}

// Counts stored rows, so a problem tried three times adds three.
int ServerStore::answerCount(int subId)
{
    Stmt q(_db, "SELECT COUNT(*) FROM answer WHERE sub_id = ?1");
    q.bind(subId);
    return q.step() ? q.i(0) : 0;
}

// The table has no unique key besides its id, so repeated calls with the same view add further
// rows.
void ServerStore::addView(const ViewRecord& v)
{
    Stmt(_db, "INSERT INTO view(sub_id, student_id, type, problem_set, problem, time_viewed) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(v.subId, v.studentId, v.type, v.problemSet, v.problem, v.timeViewed)
        .run();
}

// The primary key (sub_id, lti) allows one sketch per pair; a later one replaces the whole row,
// including student and time.
void ServerStore::putSketch(const SketchRecord& s)
{
    Stmt(_db, "INSERT OR REPLACE INTO sketch(sub_id, student_id, lti, as_time, sketchdata) VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(s.subId, s.studentId, s.lti, s.asTime, s.sketchdata)
        .run();
}

std::optional<SketchRecord> ServerStore::sketch(int subId, const std::string& lti)
{
    Stmt q(_db, "SELECT sub_id, student_id, lti, as_time, sketchdata FROM sketch WHERE sub_id = ?1 AND lti = ?2");
    q.bind(subId, lti);
    if (!q.step())
        return std::nullopt;
    // Built by position, so the SELECT list must keep the member order of SketchRecord, here and
    // in sketches().
    return SketchRecord{q.i(0), q.i(1), q.s(2), q.s(3), q.s(4)};
}

std::vector<SketchRecord> ServerStore::sketches(int subId)
{
    Stmt q(_db, "SELECT sub_id, student_id, lti, as_time, sketchdata FROM sketch WHERE sub_id = ?1 ORDER BY lti");
    q.bind(subId);
    std::vector<SketchRecord> list;
    while (q.step())
        list.push_back(SketchRecord{q.i(0), q.i(1), q.s(2), q.s(3), q.s(4)});
    return list;
}

void ServerStore::addBonusRound(int subId, int studentId, int round, int correct, double flashTimestamp)
{
    Stmt(_db, "INSERT INTO bonusround(sub_id, student_id, round, correct, flash_ts) VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(subId, studentId, round, correct, flashTimestamp)
        .run();
}

// Nothing stops several results from sharing a round number, and this removes them all for the
// enrolment.
void ServerStore::deleteBonusRounds(int subId, int round)
{
    Stmt(_db, "DELETE FROM bonusround WHERE sub_id = ?1 AND round = ?2").bind(subId, round).run();
}

// Only the nine names below are stored and they must match exactly in case; other entries in the
// map are ignored, and a missing one is stored as an empty string, not NULL.
void ServerStore::addLog(const std::map<std::string, std::string>& f)
{
    auto get = [&f](const char* key) {
        auto it = f.find(key);
        return it == f.end() ? std::string() : it->second;
    };
    Stmt(_db, "INSERT INTO log(logCode, logDescription, username, parentEmail, studentID, subscriptionID, lti, "
              "eventDate, client) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .bind(get("logCode"), get("logDescription"), get("username"), get("parentEmail"), get("studentID"),
              get("subscriptionID"), get("lti"), get("eventDate"), get("client"))
        .run();
}

int ServerStore::logCount()
{
    Stmt q(_db, "SELECT COUNT(*) FROM log");
    return q.step() ? q.i(0) : 0;
}

// Rows are found by enrolment and not by student, so work an earlier student left on the same
// enrolment goes too. The enrolment itself, its preferences and its granted progress stay. Table
// names cannot be bound as parameters, so they come from this fixed list. Each DELETE commits by
// itself unless the caller wraps the call in transaction().
void ServerStore::clearStudentWork(int studentId, const std::string& product)
{
    for (const auto& sub : subscriptionsOfStudent(studentId, product))
        for (const char* table : {"grade", "answer", "view", "sketch", "bonusround"})
            Stmt(_db, (std::string("DELETE FROM ") + table + " WHERE sub_id = ?1").c_str()).bind(sub.id).run();
}

} // namespace qv::courseserver
