#pragma once

// Login passwords are stored as salted PBKDF2-SHA256 hashes, never as text. Before hashing, a
// password is normalised the way logins have always compared it: letter case is ignored (for
// accented letters too) and trailing spaces do not count. An empty password is stored as the
// empty text and means "no password".

#include <QString>

namespace tb::password {

// The text that is hashed: trailing spaces removed, case folded.
QString normalise(const QString &password);

// The value for FELHASZNALOK.PASSWORD.
QString hash(const QString &password);

// True when `password` is the one `stored` was made from. A stored value that is not a hash
// (from a database written before hashing) is compared as text, case-insensitively.
bool verify(const QString &password, const QString &stored);

// True when `stored` is a plain-text password that should be replaced by its hash.
bool needsRehash(const QString &stored);

} // namespace tb::password
