-- The phone book lives in its own database, shared by every year.

CREATE TABLE Tel1 (
    Autoinc INTEGER PRIMARY KEY AUTOINCREMENT,
    name VARCHAR(50) CHECK (length(name) <= 50),
    family VARCHAR(50) CHECK (length(family) <= 50),
    tel1 VARCHAR(50) CHECK (length(tel1) <= 50),
    tel2 VARCHAR(50) CHECK (length(tel2) <= 50),
    tel3 VARCHAR(50) CHECK (length(tel3) <= 50),
    Comment VARCHAR(100) CHECK (length(Comment) <= 100),
    tel4 VARCHAR(50) CHECK (length(tel4) <= 50),
    tel5 VARCHAR(50) CHECK (length(tel5) <= 50),
    tel6 VARCHAR(50) CHECK (length(tel6) <= 50),
    tel7 VARCHAR(50) CHECK (length(tel7) <= 50),
    tel8 VARCHAR(50) CHECK (length(tel8) <= 50),
    street VARCHAR(50) CHECK (length(street) <= 50),
    pelak VARCHAR(50) CHECK (length(pelak) <= 50),
    Ridedu VARCHAR(20) CHECK (length(Ridedu) <= 20)
);

CREATE INDEX IX_Tel1_family ON Tel1 (family);
