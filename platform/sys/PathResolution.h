#pragma once
// Paths of the files the program replaces, taken apart as the system takes them apart.
#include "platform/base/CString.h"

#include <cerrno>

// The error number of a link that another user made in a shared folder (one every user may write to,
// with the sticky bit, such as /tmp): it is not followed. Such a link could make the program replace a
// file of the person running it that its maker cannot reach. Nor is a link in a folder that cannot be
// looked at.
constexpr int kForeignLinkInSharedFolder = ENOLINK;

// The path made absolute, with "." and ".." taken out as the system reads them (".." at the root is the
// root), for showing it. Links are not looked at.
CString NormalPath(const CString& path);

// The file the path names, with every link on the way followed: an absolute path without links, in
// resolved. A part that does not exist ends the search, the rest taken as it stands. The system would
// refuse to follow a link that another user made in a shared folder, where it is set to protect such
// links; since the file is found here by reading the links, that rule is kept here, whatever the system's
// setting: the answer is then kForeignLinkInSharedFolder, as it is for a link in a folder that cannot be
// looked at (whether it is shared cannot be told). ELOOP for links that lead round in a circle, else 0.
int FollowLinks(const CString& path, CString& resolved);
