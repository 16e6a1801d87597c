// The binding edge and image orientation lines of duplex jobs on mixed media.
#pragma once

struct PjlWriter;

// The two lines of the first binding-table row that matches the job's PaperSize option, page
// orientation, duplex mode and JobMixedMediaDuplex; nothing for a booklet kept at its original size,
// a job fitted to another paper, an unreadable paper option or JobMixedMediaDuplex 0.
void WritePjlBinding(const PjlWriter& writer);
