#pragma once

#include <QImage>

#include <memory>

namespace data {

class Connection;

// The current company's logo, a BMP image kept in the company's row; nothing when there
// is no row, the column is null, the bytes are no BMP image or anything fails. The
// caller owns the image.
std::unique_ptr<QImage> GetLogotipoEmpresa(Connection &connection);

// The database server's date and time, to the second, as a date-time value (days since
// 30/12/1899). Database errors reach the caller.
double GetDataHoraServidor(Connection &connection);

// Deletes the scratch rows of one key. Database errors reach the caller.
void LimpaClausulaIn(Connection &connection, qint32 Chave);

} // namespace data
