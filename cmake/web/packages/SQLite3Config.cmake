# SQLite, compiled from Debian's source by cmake/Web.cmake.
set(SQLite3_FOUND TRUE)
