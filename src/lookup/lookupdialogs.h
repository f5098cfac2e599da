#pragma once

namespace data {
class Connection;
}

namespace lookup {

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

// The plug-in's lookup dialogs, hidden from load until release; nothing before
// createLookupDialogs() and after releaseLookupDialogs().
extern TF_PesquisaGlobal7 *F_PesquisaGlobal7;
extern TF_PesquisaGlobal7Report *F_PesquisaGlobal7Report;

// Load step: creates F_PesquisaGlobal7, then F_PesquisaGlobal7Report, hidden, both on
// connection (the session module's main connection, which outlives them: the release
// frees them first). Dialogs that exist stay.
void createLookupDialogs(data::Connection &connection);

// Release step: frees F_PesquisaGlobal7, then F_PesquisaGlobal7Report, each global set
// to nothing before its dialog goes. Safe to call again.
void releaseLookupDialogs();

} // namespace lookup
