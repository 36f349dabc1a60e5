/*
 * Passes the linked query's notifications on as signals: a change of state or of linked query
 * emits StateChanged, a record move emits RecordMoved.
 */
#include "DataSource.h"

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->Detach(this);
}

void TDataSource::SetDataSet(TADOQuery* dataSet)
{
    // Linking the same query again does nothing and emits nothing.
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->Detach(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->Attach(this);
    emit StateChanged();
}

void TDataSource::DataSetChanged()
{
    emit StateChanged();
}

void TDataSource::RecordChanged()
{
    emit RecordMoved();
}
