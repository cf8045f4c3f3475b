-- The demonstration database "Demo": a small company database.
-- Run statement by statement through the engine (collation names and CREATE TEXT INDEX are
-- the engine's own dialect). The rows are written by the demonstration database builder.

CREATE TABLE Markets (
  _ID INTEGER PRIMARY KEY,
  _MktDesc VARCHAR(40) COLLATE ANSI_CI NOT NULL
);

CREATE TABLE OrgType (
  _ID INTEGER PRIMARY KEY,
  _Description VARCHAR(40) COLLATE ANSI_CI NOT NULL
);

CREATE TABLE SICGroup (
  _ID INTEGER PRIMARY KEY,
  _Description VARCHAR(60) COLLATE ANSI_CI NOT NULL
);

CREATE TABLE SICCode (
  _ID INTEGER PRIMARY KEY,
  _Description VARCHAR(80) COLLATE ANSI_CI NOT NULL,
  _fkSICGroup INTEGER REFERENCES SICGroup (_ID)
);

-- Size bands: a company's staffing and turnover refer to a band; some bands carry only one.
CREATE TABLE SandT (
  _Band INTEGER PRIMARY KEY,
  _Staff VARCHAR(20) COLLATE ANSI,
  _Turnover VARCHAR(30) COLLATE ANSI
);

CREATE TABLE Products (
  _ID INTEGER PRIMARY KEY,
  _Product VARCHAR(40) COLLATE ANSI NOT NULL
);

CREATE TABLE Profiles (
  _ID INTEGER PRIMARY KEY,
  _Profile VARCHAR(40) COLLATE ANSI NOT NULL
);

CREATE TABLE Flags (
  _ID INTEGER PRIMARY KEY,
  _Flag VARCHAR(30) COLLATE ANSI NOT NULL
);

CREATE TABLE STDCodes (
  _STDCode VARCHAR(6) COLLATE ANSI PRIMARY KEY,
  _Area VARCHAR(40) COLLATE ANSI_CI NOT NULL
);

-- _Products, _Profile and _UserFlags hold the chosen names, one per line.
CREATE TABLE Companies (
  _ID INTEGER PRIMARY KEY,
  _Name VARCHAR(60) COLLATE ANSI_CI NOT NULL,
  _ChangeLog CLOB COLLATE ANSI,
  _Created DATE,
  _eMailDomain VARCHAR(60) COLLATE ANSI_CI,
  _fkCompanies_Parent INTEGER REFERENCES Companies (_ID),
  _fkMarkets INTEGER REFERENCES Markets (_ID),
  _fkOrgType INTEGER REFERENCES OrgType (_ID),
  _fkSandT_Staffing INTEGER REFERENCES SandT (_Band),
  _fkSandT_Turnover INTEGER REFERENCES SandT (_Band),
  _fkSICCode INTEGER REFERENCES SICCode (_ID),
  _fkSICGroup INTEGER REFERENCES SICGroup (_ID),
  _Links CLOB COLLATE ANSI,
  _ModDate DATE,
  _Notes CLOB COLLATE ANSI_CI,
  _PNotes VARCHAR(250) COLLATE ANSI_CI,
  _Products VARCHAR(250) COLLATE ANSI,
  _Profile VARCHAR(250) COLLATE ANSI,
  _Source VARCHAR(30) COLLATE ANSI,
  _Status VARCHAR(20) COLLATE ANSI,
  _URLList CLOB COLLATE ANSI,
  _UserFlags VARCHAR(250) COLLATE ANSI,
  _Website VARCHAR(100) COLLATE ANSI,
  _YearEnd VARCHAR(10) COLLATE ANSI,
  _Active BOOLEAN NOT NULL DEFAULT TRUE,
  _CreditLimit FLOAT,
  _LastContact TIMESTAMP,
  _Ref GUID
);

CREATE TABLE Sites (
  _ID INTEGER PRIMARY KEY,
  _fkCompanies INTEGER NOT NULL REFERENCES Companies (_ID),
  _Address1 VARCHAR(60) COLLATE ANSI_CI,
  _Address2 VARCHAR(60) COLLATE ANSI_CI,
  _ChangeLog CLOB COLLATE ANSI,
  _Country VARCHAR(40) COLLATE ANSI_CI,
  _County VARCHAR(40) COLLATE ANSI_CI,
  _Notes CLOB COLLATE ANSI,
  _PostCode VARCHAR(10) COLLATE ANSI_CI,
  _Switchboard VARCHAR(20) COLLATE ANSI,
  _Town VARCHAR(40) COLLATE ANSI_CI,
  _cSTDCode VARCHAR(6) COLLATE ANSI REFERENCES STDCodes (_STDCode),
  _OpensAt TIME
);
