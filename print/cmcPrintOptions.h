// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How pages go on paper, chosen in the preview (used rows also in the print-all dialog) and
// remembered between runs. The first value of each is what printing did before any choice.
struct cmcPrintOptions {
    // Automatic: never chosen; a job whose pages would need more sheets across than down in
    // portrait goes landscape.
    enum Orientation { Automatic, Portrait, Landscape };
    enum Rows { AllRows, UsedRows };
    enum Width { NaturalWidth, FitWidth };
    enum Headers { FilledHeaders, LightHeaders };

    Orientation orientation = Automatic;
    Rows rows = AllRows;
    Width width = NaturalWidth;
    Headers headers = FilledHeaders;

    bool operator==(const cmcPrintOptions&) const = default;
};
