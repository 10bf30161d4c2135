// A reference to a directory entry: the volume, the directory's inode and the entry's
// name. Linux cannot turn an inode back into a path, so a ref also remembers the
// directory's absolute path as it was when the ref was made; the storage kit uses it and
// checks it against the inode.
#pragma once

#include "platform/SupportDefs.h"

#include <cstdlib>
#include <cstring>
#include <sys/types.h>

struct entry_ref {
    dev_t device;
    ino_t directory;
    char* name;
    char* directory_path;

    entry_ref()
        : device(static_cast<dev_t>(-1)), directory(static_cast<ino_t>(-1)), name(NULL),
          directory_path(NULL)
    {
    }

    entry_ref(dev_t dev, ino_t dir, const char* entryName)
        : device(dev), directory(dir), name(NULL), directory_path(NULL)
    {
        set_name(entryName);
    }

    entry_ref(const entry_ref& other)
        : device(other.device), directory(other.directory), name(NULL), directory_path(NULL)
    {
        set_name(other.name);
        set_directory_path(other.directory_path);
    }

    ~entry_ref()
    {
        std::free(name);
        std::free(directory_path);
    }

    entry_ref& operator=(const entry_ref& other)
    {
        if (this != &other) {
            device = other.device;
            directory = other.directory;
            set_name(other.name);
            set_directory_path(other.directory_path);
        }
        return *this;
    }

    // A null name clears it. B_NO_MEMORY leaves the field null.
    status_t set_name(const char* newName) { return Replace(&name, newName); }
    status_t set_directory_path(const char* path) { return Replace(&directory_path, path); }

    // The same entry: volume, directory and name. The remembered path does not count.
    bool operator==(const entry_ref& other) const
    {
        if (device != other.device || directory != other.directory)
            return false;
        if (name == NULL || other.name == NULL)
            return name == other.name;
        return std::strcmp(name, other.name) == 0;
    }
    bool operator!=(const entry_ref& other) const { return !(*this == other); }

private:
    static status_t Replace(char** field, const char* value)
    {
        // Copy first: value may point into the string being replaced.
        char* copy = NULL;
        if (value != NULL && (copy = strdup(value)) == NULL) {
            std::free(*field);
            *field = NULL;
            return B_NO_MEMORY;
        }
        std::free(*field);
        *field = copy;
        return B_OK;
    }
};
