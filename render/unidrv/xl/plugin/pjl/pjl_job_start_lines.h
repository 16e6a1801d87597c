// The parts of the PJL job start that stand on their own: the user name, the driver comment, the
// host and user identification and the account-tracking credentials.
#pragma once

#include <string>

#include "win/types.h"

struct PjlWriter;
struct XlPdev;

// Sizes of the PJL texts, in bytes with the terminator.
inline constexpr std::size_t kPjlUserNameBytes = 1028;
inline constexpr std::size_t kPjlHostNameBytes = 1044;
inline constexpr std::size_t kPjlJobNameBytes = 1024;

// The host and user texts of the job's identification line (either may be empty).
struct PjlHostIdentity {
    std::string host;
    std::string user;
    std::u16string userName;  // the logged-in user's name that `user` was made from
};

// USERNAME: the job's owner when UseLoggedInUser is set, else the held-job user name when the
// held job asks for it, else the logged-in user. Nothing when the name cannot be had.
void WritePjlUserName(const PjlWriter& writer, DWORD jobId);
// COMMENT with the printer's driver name, when there is one.
void WritePjlComment(const PjlWriter& writer);
// The computer's and the logged-in user's names as PJL texts.
PjlHostIdentity ReadPjlHostIdentity(const PjlWriter& writer);
// LJOBINFO with the user and host, and LHOSTID.
void WritePjlHostIdentity(const PjlWriter& writer, const PjlHostIdentity& identity);
// ACCOUNTNUMBER: the escape's account number, else the private DEVMODE's, on a model with account
// tracking option A switched on.
void WritePjlAccountNumber(const PjlWriter& writer, const XlPdev& pdev);
// The account-tracking credentials of option B, from the escapes, the private DEVMODE or the
// printer data, as the printer data's settings location says.
void WritePjlAccountCredentials(const PjlWriter& writer, const XlPdev& pdev, const PjlHostIdentity& identity);
