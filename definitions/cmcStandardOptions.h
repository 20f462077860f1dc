// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two options every program answers before anything else, as GNU programs do: --help
// prints the usage text of the definition table to standard output, --version one line with
// the program's name and version. Neither needs a display, a lock or the user's settings.
class cmcStandardOptions {
public:
    enum Request { Run, Help, Version };

    // What the first argument asks for; Run when it is neither option.
    static Request requested(int argc, const char* const* argv);
    // Prints what was asked for, in the edition of the process-wide table, and gives the exit
    // status.
    static int answer(Request request, const char* program, const char* usageKey);
    // The version the build was made with, "1.0".
    static const char* version();
};
