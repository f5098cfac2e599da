#pragma once

namespace lookup {

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

// The plug-in's lookup dialogs, hidden from load until release; nothing before
// createLookupDialogs() and after releaseLookupDialogs().
extern TF_PesquisaGlobal7 *F_PesquisaGlobal7;
extern TF_PesquisaGlobal7Report *F_PesquisaGlobal7Report;

// Load step: creates F_PesquisaGlobal7, then F_PesquisaGlobal7Report, hidden. The
// session module data::Global_Library must exist already (the dialogs bind to its
// main connection); throws std::logic_error otherwise. Dialogs that exist stay.
void createLookupDialogs();

// Release step: frees F_PesquisaGlobal7, then F_PesquisaGlobal7Report, each global set
// to nothing before its dialog goes. Safe to call again.
void releaseLookupDialogs();

} // namespace lookup
