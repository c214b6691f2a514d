#pragma once

// Gives the process a private runtime folder when XDG_RUNTIME_DIR is unset, as for root
// in a test run or a session without a login manager: QStandardPaths would otherwise warn
// on every start and fall back to a folder of its own. The folder is
// TMP/portico-runtime-UID, made with mode 0700; one that exists but is not a folder of this
// user with that mode is not used. Call before the application object is made.
void EnsureRuntimeFolder();
