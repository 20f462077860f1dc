// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class cmcGTex;

// The memory image viewer's labels: which region of the memory map an image address lies in,
// with the record it belongs to ("Memory CH 12", "Bank name C", "Signature").
class cmcMemoryRegions {
public:
    static QByteArray label(cmcGTex& table, int address);
};
