// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The sub-commands over the whole document: find, diff, and export and import of every page
// at once (`export --all`, `import --all`).
int cliFind(const QStringList& arguments);
int cliDiff(const QStringList& arguments);
int cliExportAll(const QStringList& arguments);
int cliImportAll(const QStringList& arguments);
