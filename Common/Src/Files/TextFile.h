// Text files as rows of texts: each line's comma-separated fields become texts in columns, the keyword
// lines "TextHeight" and "ColumnSpacing" set the height and the column widths; and the export of texts
// (or the names of other entities) one a line.
#pragma once

// The height in inches of the imported texts; a "TextHeight" line changes it for the rest of the session.
extern double gTextImportHeight;
