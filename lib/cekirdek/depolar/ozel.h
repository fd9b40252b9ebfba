// Private per-user data: folders only the user can enter (0700) and files only the user can read
// (0600), whatever the umask. On Windows the per-user folders are private through their access
// lists already, and only the folder is made.
#pragma once

#include <QString>

namespace ozel {

// Makes `klasor` and any missing parent folder; every folder made here is 0700, and `klasor`
// itself, when it was there already, loses whatever access group and others had. False when
// the folder is not there afterwards (being unable to narrow an existing one only warns).
bool klasorHazirla(const QString &klasor);

// Takes group's and others' access away from an existing file or folder; the owner's stays as
// it is. False when the path is not there or its mode could not be changed.
bool yalnizSahibe(const QString &yol);

}  // namespace ozel
